-- Demo world: the payment terms and instalments of the purchases closed
-- before the demo begins. Their orders were written as they stand, without
-- the closing; here they get what the closing would have given them: the
-- winner's proposal and its order pay in 30 days, and the order's
-- instalments come from gera_parcelas (after the holidays are known, so a
-- due date never falls on one). Orders that have a payment term or
-- instalments already are left alone.
SET client_min_messages = warning;
SET ROLE korva;

UPDATE korva_mat.cotacao_compra_fornecedor f
   SET id_condicao_pagamento_compra = 3 -- 30 DIAS
  FROM korva_mat.ordem_compra o
  JOIN korva_mat.cotacao_compra c ON c.ano_processo = o.ano_processo AND c.numero_processo = o.numero_processo
 WHERE f.id_cotacao_compra = c.id_cotacao_compra
   AND f.codigo_fornecedor = o.codigo_fornecedor
   AND o.id_condicao_pagamento_compra IS NULL
   AND f.id_condicao_pagamento_compra IS NULL;

UPDATE korva_mat.ordem_compra o
   SET id_condicao_pagamento_compra = 3
 WHERE o.id_condicao_pagamento_compra IS NULL;

SELECT pkg_cotacao_compra.gera_parcelas(o.ano_ordem_compra, o.numero_ordem_compra)
  FROM korva_mat.ordem_compra o
 WHERE NOT EXISTS (SELECT 1 FROM korva_mat.pagamento_compra p
                    WHERE p.ano_processo = o.ano_processo AND p.numero_processo = o.numero_processo
                      AND p.codigo_fornecedor = o.codigo_fornecedor);

RESET ROLE;
