-- Views over the registers and the requests. Every view reads its tables as
-- the querying user (security_invoker), so each user sees through it what
-- he sees in the tables, and a table that gains row-level security later is
-- not read around through a view.
SET client_min_messages = warning;
SET ROLE korva;

-- Entities with their city.
CREATE OR REPLACE VIEW korva_ven.v_entidade WITH (security_invoker = true) AS
  SELECT e.id_entidade, e.codigo_entidade, e.nome, e.fantasia, e.tipo_pessoa,
         e.cpf_cnpj, e.inscricao_estadual, e.endereco, e.numero, e.bairro,
         e.codigo_cidade, c.nome AS cidade, c.uf, e.cep, e.fone, e.fax,
         e.e_mail, e.ativa
    FROM korva_ven.entidade e
    LEFT JOIN korva_fin.cidade c ON c.codigo_cidade = e.codigo_cidade;

-- Active warehouses.
CREATE OR REPLACE VIEW korva_mat.v_almoxarifado WITH (security_invoker = true) AS
  SELECT a.codigo_almoxarifado, a.nome, a.codigo_empresa, a.codigo_objeto_custo
    FROM korva_mat.almoxarifado a
   WHERE a.ativo = 1;

-- Units a material can be bought in: its stock unit (factor 1) and every
-- conversion unit registered for it.
CREATE OR REPLACE VIEW korva_mat.v_conversao_unidade WITH (security_invoker = true) AS
  SELECT m.codigo_material,
         m.codigo_unidade_medida AS unidade_medida_conversao,
         1::numeric              AS fator_conversao,
         COALESCE((SELECT c.unidade_default
                     FROM korva_mat.conversao_unidade c
                    WHERE c.codigo_material = m.codigo_material
                      AND c.unidade_medida_conversao = m.codigo_unidade_medida), 0)
                                 AS unidade_default,
         u.descricao
    FROM korva_mat.material m
    JOIN korva_mat.unidade_medida u ON u.codigo_unidade_medida = m.codigo_unidade_medida
  UNION
  SELECT c.codigo_material, c.unidade_medida_conversao, c.fator_conversao,
         c.unidade_default, u.descricao
    FROM korva_mat.conversao_unidade c
    JOIN korva_mat.unidade_medida u ON u.codigo_unidade_medida = c.unidade_medida_conversao;

-- BRC homologations of suppliers with the text of their state: VIGENTE while
-- valid and within its dates.
CREATE OR REPLACE VIEW korva_mat.v_brc_homolog_forncedor WITH (security_invoker = true) AS
  SELECT h.id_homolog_fornecedor, h.codigo_fornecedor, f.razao_social,
         h.data_inicial, h.data_final, h.situacao,
         CASE
           WHEN h.situacao = 'V' AND CURRENT_DATE BETWEEN h.data_inicial AND h.data_final
             THEN 'VIGENTE'
           WHEN h.situacao = 'V' THEN 'VENCIDA'
           WHEN h.situacao = 'S' THEN 'SUSPENSA'
           ELSE 'CANCELADA'
         END AS descricao_situacao
    FROM korva_mat.brc_homolog_fornecedor h
    JOIN korva_mat.fornecedor f ON f.codigo_fornecedor = h.codigo_fornecedor;

-- Requests of the companies the user may work in, with the names the request
-- list shows. ordem_compra counts the purchase orders holding the request.
CREATE OR REPLACE VIEW korva_mat.v_solicitacao_compra_aberto WITH (security_invoker = true) AS
  SELECT s.ano_solicitacao, s.numero_solicitacao, s.id_solicitacao_compra,
         s.codigo_empresa, s.tipo, s.forma, s.origem,
         date_trunc('day', s.data)::date AS data,
         s.codigo_material, s.quantidade, s.codigo_unidade_medida, s.marca,
         s.observacao, s.uso_interno, s.previsao_entrega, s.prioridade,
         s.codigo_funcionario, s.codigo_almoxarifado, s.codigo_objeto_custo,
         s.codigo_objeto_custo_orcamento, s.codigo_empenho,
         s.sequencial_ordem_servico, s.aprovado, s.data_aprovacao,
         s.autorizante, s.codigo_usuario, s.ano_processo, s.numero_processo,
         s.data_baixa, s.usuario_baixa, s.id_solicitacao_lote, s.id_item_compra,
         s.usuario_redirecionamento, s.data_redirecionamento, s.bk_usuario,
         s.codigo_antigo,
         m.nome                   AS material,
         us.descricao             AS unidade_medida,
         um.descricao             AS unidade_medida_material,
         fa.nome                  AS familia,
         g.nome                   AS grupo,
         m.codigo_familia,
         m.codigo_grupo,
         e.descricao              AS empenho,
         e.codigo_grupo_empenho,
         ge.descricao             AS grupo_empenho,
         (SELECT count(DISTINCT (o.ano_ordem_compra, o.numero_ordem_compra))
            FROM korva_mat.ordem_compra o
            JOIN korva_mat.item_compra i ON i.ano_ordem_compra = o.ano_ordem_compra
                                        AND i.numero_ordem_compra = o.numero_ordem_compra
           WHERE i.id_item_compra = s.id_item_compra
              OR (o.ano_processo = s.ano_processo
                  AND o.numero_processo = s.numero_processo
                  AND i.codigo_material = s.codigo_material))::numeric AS ordem_compra,
         os.descricao_ordem_servico
    FROM korva_mat.solicitacao_compra s
    JOIN korva_mat.material m        ON m.codigo_material = s.codigo_material
    JOIN korva_mat.familia fa        ON fa.codigo_familia = m.codigo_familia
    JOIN korva_mat.grupo g           ON g.codigo_familia = m.codigo_familia
                                    AND g.codigo_grupo = m.codigo_grupo
    JOIN korva_mat.unidade_medida um ON um.codigo_unidade_medida = m.codigo_unidade_medida
    LEFT JOIN korva_mat.unidade_medida us ON us.codigo_unidade_medida = s.codigo_unidade_medida
    LEFT JOIN korva_ger.empenho e        ON e.codigo_empenho = s.codigo_empenho
    LEFT JOIN korva_ger.grupo_empenho ge ON ge.codigo_grupo_empenho = e.codigo_grupo_empenho
    LEFT JOIN korva_man.ordem_servico os ON os.sequencial_ordem_servico = s.sequencial_ordem_servico
   WHERE s.codigo_empresa = ANY ((SELECT korva.empresas_do_usuario())::numeric[]);

-- Requests of the companies the user may work in (the add-requests dialog
-- reads pending approved ones from here).
CREATE OR REPLACE VIEW korva_mat.v_solicitacao_compra_usuario WITH (security_invoker = true) AS
  SELECT s.*
    FROM korva_mat.solicitacao_compra s
   WHERE s.codigo_empresa = ANY ((SELECT korva.empresas_do_usuario())::numeric[]);

-- One row per request for the consumption report. sequencial_solicitacao is
-- the number whose digits are the year's followed by the request number's.
CREATE OR REPLACE VIEW korva_mat.v_historico_consumo_compra WITH (security_invoker = true) AS
  SELECT s.ano_solicitacao, s.numero_solicitacao,
         (s.ano_solicitacao::text || s.numero_solicitacao::text)::numeric AS sequencial_solicitacao,
         s.codigo_empresa,
         f.nome          AS solicitante,
         s.codigo_material,
         m.nome          AS material,
         g.nome          AS grupo,
         fa.nome         AS familia,
         s.data,
         s.previsao_entrega,
         s.quantidade,
         s.codigo_unidade_medida,
         m.icms_entrada, m.ipi_entrada, m.icms_saida, m.ipi_saida,
         s.observacao
    FROM korva_mat.solicitacao_compra s
    JOIN korva_mat.material m  ON m.codigo_material = s.codigo_material
    JOIN korva_mat.familia fa  ON fa.codigo_familia = m.codigo_familia
    JOIN korva_mat.grupo g     ON g.codigo_familia = m.codigo_familia
                              AND g.codigo_grupo = m.codigo_grupo
    LEFT JOIN korva_rh.funcionario f ON f.codigo_funcionario = s.codigo_funcionario
   WHERE s.codigo_empresa = ANY ((SELECT korva.empresas_do_usuario())::numeric[]);

-- Payment preferences and bank data of each supplier, as offered when an
-- instalment of a purchase order gets its payment data.
CREATE OR REPLACE VIEW korva_fin.v_dados_forma_pagamento WITH (security_invoker = true) AS
  SELECT fo.codigo_fornecedor,
         d.sequencial,
         d.forma_pagamento,
         d.codigo_banco, d.agencia, d.digito_agencia, d.conta, d.digito_conta,
         d.tipo_conta, d.tipo_chave, d.chave_pix, d.favorecido, d.cpf_cnpj,
         d.tipo_pessoa, d.forma_lancamento,
         CASE d.tipo_conta WHEN 1 THEN 'CONTA CORRENTE' WHEN 2 THEN 'POUPANÇA'
                           WHEN 3 THEN 'PIX' ELSE '' END AS tipo,
         CASE d.forma_lancamento WHEN 'B' THEN 'BOLETO' ELSE 'CRÉDITO EM CONTA' END AS forma,
         CASE
           WHEN d.forma_lancamento = 'B' THEN 'Boleto bancário'
           WHEN d.tipo_conta = 3 THEN 'PIX ' || COALESCE(d.chave_pix, '')
           ELSE 'Banco ' || COALESCE(d.codigo_banco, '') || ' Ag. ' || COALESCE(d.agencia, '')
                || COALESCE('-' || d.digito_agencia, '') || ' C/C ' || COALESCE(d.conta, '')
                || COALESCE('-' || d.digito_conta, '')
         END AS dados_pagamentos
    FROM korva_mat.fornecedor fo
    JOIN korva_fin.dados_pagamento_entidade d ON d.id_entidade = fo.id_entidade;
