-- Load for the quotation list: 20,000 purchase processes over two companies
-- and two years, each with its quotation, three participants with one item
-- each, and about 40,000 purchase orders with lines and deliveries spread
-- over the nine purchase states (process n aims at state n % 9 + 1).
SET client_min_messages = warning;
BEGIN;

CREATE TEMP TABLE carga AS
SELECT g,
       g % 9 + 1 AS estado,
       (date '2026-12-15' - (g % 730)) AS abertura,
       1 + g % 2 AS empresa
  FROM generate_series(1, 20000) g;

INSERT INTO korva_mat.processo_compra
       (ano_processo, numero_processo, data_abertura, descricao, situacao, codigo_usuario,
        codigo_empresa, sequencial_local_entrega, redespacho)
SELECT extract(year FROM abertura), 900000 + g, abertura, 'Processo de carga ' || g,
       CASE WHEN estado = 1 THEN 'D' ELSE 'E' END,
       CASE WHEN g % 2 = 0 THEN 'ana_souza' ELSE 'bruno_lima' END,
       empresa, 1 + g % 3, g % 2
  FROM carga;

INSERT INTO korva_mat.cotacao_compra (ano_processo, numero_processo)
SELECT extract(year FROM abertura), 900000 + g FROM carga;

INSERT INTO korva_mat.cotacao_compra_fornecedor (id_cotacao_compra, codigo_fornecedor, ordem, encerrada)
SELECT c.id_cotacao_compra, 101 + (k.g + k.n * 7) % 20, k.n, CASE WHEN k.g % 3 >= k.n - 1 THEN 1 ELSE 0 END
  FROM (SELECT g, abertura, n FROM carga, generate_series(1, 3) n) k
  JOIN korva_mat.cotacao_compra c
    ON c.ano_processo = extract(year FROM k.abertura) AND c.numero_processo = 900000 + k.g;

-- The triggers look rows up in what this load just wrote: plan them on its
-- real sizes, not on the empty tables of the template.
ANALYZE korva_mat.processo_compra, korva_mat.processo_compra_resumo, korva_mat.cotacao_compra,
        korva_mat.cotacao_compra_fornecedor;

INSERT INTO korva_mat.cotacao_compra_material (id_cotacao_compra_fornecedor, codigo_material, quantidade, valor_unitario, valor_total)
SELECT f.id_cotacao_compra_fornecedor, 1001 + f.id_cotacao_compra_fornecedor % 50, 10, 2.5, 25
  FROM korva_mat.cotacao_compra_fornecedor f
  JOIN korva_mat.cotacao_compra c ON c.id_cotacao_compra = f.id_cotacao_compra
 WHERE c.numero_processo > 900000;

INSERT INTO korva_mat.hist_alt_cotacao_compra (id_cotacao_compra, nome_campo, valor_anterior, valor_atual)
SELECT c.id_cotacao_compra, 'PRAZO_ENTREGA', '10', '15'
  FROM korva_mat.cotacao_compra c
 WHERE c.numero_processo > 900000 AND c.numero_processo % 10 = 0;

-- Orders: none for state 1, two for the others, a third for every fifth process.
CREATE TEMP TABLE carga_ordem AS
SELECT row_number() OVER (ORDER BY g, k) + 900000 AS numero, g, k, estado, abertura, empresa
  FROM carga, generate_series(1, 3) k
 WHERE estado <> 1 AND (k <= 2 OR g % 5 = 0);

INSERT INTO korva_mat.ordem_compra
       (ano_ordem_compra, numero_ordem_compra, ano_processo, numero_processo, codigo_fornecedor,
        codigo_empresa, data_emissao, previsao_entrega, aprovado, enviada, data_baixa, valor_total)
SELECT extract(year FROM abertura), numero, extract(year FROM abertura), 900000 + g, 101 + (g + k) % 20,
       empresa, abertura,
       CASE WHEN estado = 6 THEN current_date - 10 ELSE current_date + 20 END,
       CASE WHEN estado = 2 THEN NULL WHEN estado = 4 THEN 'N' ELSE 'S' END,
       CASE WHEN estado IN (2, 3, 4) THEN 0 ELSE 1 END,
       CASE WHEN estado IN (8, 9) THEN abertura + 30 END,
       250
  FROM carga_ordem;

ANALYZE korva_mat.ordem_compra;

INSERT INTO korva_mat.item_compra
       (ano_ordem_compra, numero_ordem_compra, codigo_material, quantidade, valor_unitario, valor_total,
        quantidade_recebida)
SELECT extract(year FROM o.abertura), o.numero, 1001 + (o.g + l) % 50, 10, 12.5, 125,
       CASE WHEN o.estado = 8 THEN 10
            WHEN o.estado = 9 THEN 0
            WHEN o.estado = 7 THEN CASE WHEN l = 1 THEN 4 ELSE 10 END
            ELSE 0 END
  FROM carga_ordem o, generate_series(1, 2) l;

INSERT INTO korva_mat.ordem_compra_entregue (ano_ordem_compra, numero_ordem_compra, data_entrega)
SELECT extract(year FROM abertura), numero, abertura + 20
  FROM carga_ordem
 WHERE estado IN (7, 8);

COMMIT;
ANALYZE;
