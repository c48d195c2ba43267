-- Demo world, part 3: purchase parameters, approval levels and purchase
-- conditions, approved requests waiting for a quotation, a valid supply
-- contract, BRC homologations, past goods receipts, open payable titles and
-- a supplier credit from returned goods.
SET client_min_messages = warning;
SET ROLE korva;

INSERT INTO korva_mat.parametro_materiais (id_parametro_materiais, codigo_empresa, permite_varios_vencedores,
       utiliza_processo_web, url_processo_web, url_criptografia_cotacao, link_cotacao_web,
       tipo_tolerancia_prazo_pagto, valor_tolerancia_prazo_pagto, ativa_validacao_pagamento_oc,
       metodo_calc_prazo_entrega_oc, utiliza_normativa_brc, ativar_alcadas_compras,
       id_auto_texto_cotacao, id_auto_texto_ordem_compra, id_auto_texto_processo_web,
       assunto_mail_ordem_compra, mensagem_mail_ordem_compra, tamanho_maximo_anexo, imprime_prazo_pgto_oc) VALUES
  (1, 1, 1, 1,
   'https://fornecedores.korvaalimentos.com.br/cotacao?token=',
   'https://fornecedores.korvaalimentos.com.br/link/',
   'https://fornecedores.korvaalimentos.com.br',
   'D', 5, 1, 'E', 0, 0, 1, 2, 3,
   'Ordem de compra <NUMERO_ORDEM_COMPRA>', 'Segue a ordem de compra em anexo.', 5, 'D'),
  (2, 2, 0, 0, NULL, NULL, 'https://fornecedores.korvaalimentos.com.br',
   'P', 10, 0, 'A', 0, 1, 1, 2, NULL,
   'Ordem de compra <NUMERO_ORDEM_COMPRA>', 'Segue a ordem de compra em anexo.', 3, NULL)
ON CONFLICT DO NOTHING;

-- Minimum participants by the highest proposal total (head company).
INSERT INTO korva_mat.parametro_cotacao_participante (id_param_cotacao_participante, id_parametro_materiais,
       valor_inicial, valor_final, quantidade_participante) VALUES
  (1, 1, 0, 5000, 1),
  (2, 1, 5000.01, 50000, 2),
  (3, 1, 50000.01, 999999999, 3)
ON CONFLICT DO NOTHING;

INSERT INTO korva_mat.condicoes_compra (codigo_empresa, codigo_condicao, tipo, descricao) VALUES
  (1, 1, 'G', 'A NOTA FISCAL DEVE INFORMAR O NÚMERO DA ORDEM DE COMPRA. MERCADORIAS SEM ORDEM DE COMPRA SERÃO RECUSADAS NO RECEBIMENTO.'),
  (1, 2, 'G', 'RECEBIMENTO DE SEGUNDA A SEXTA-FEIRA, DAS 7H30 ÀS 16H00.'),
  (1, 3, 'E', 'MATÉRIAS-PRIMAS ALIMENTÍCIAS DEVEM VIR ACOMPANHADAS DE LAUDO DE ANÁLISE DO LOTE E VEÍCULO HIGIENIZADO.'),
  (2, 1, 'G', 'ENTREGAR NO CENTRO DE DISTRIBUIÇÃO, DOCA 1, COM AGENDAMENTO PRÉVIO.')
ON CONFLICT DO NOTHING;

INSERT INTO korva_mat.alcada (id_alcada, codigo_empresa, descricao, valor_inicial, valor_final, codigo_funcionario, imprime_condicoes) VALUES
  (1, 1, 'COMPRAS ATÉ R$ 10.000,00', 0, 10000, 1, 1),
  (2, 1, 'COMPRAS ACIMA DE R$ 10.000,00', 10000.01, NULL, 5, 1),
  (3, 2, 'COMPRAS DA LOGÍSTICA', 0, NULL, 5, 0)
ON CONFLICT DO NOTHING;

INSERT INTO korva_mat.alcada_especial (id_alcada_especial, codigo_empresa, codigo_familia, codigo_grupo, codigo_funcionario, imprime_condicoes) VALUES
  (1, 1, 1, 1, 5, 1),
  (2, 1, 1, 2, 5, 1),
  (3, 1, 1, 3, 5, 1)
ON CONFLICT DO NOTHING;

-- Approval rules of the branch, which has them switched on.
INSERT INTO korva_ger.alcada_wf (id_alcada_wf, codigo_empresa, descricao) VALUES
  (1, 2, 'REGRAS DE ALÇADA - KORVA LOGÍSTICA')
ON CONFLICT DO NOTHING;
INSERT INTO korva_ger.alcada_wf_grupo (id_alcada_wf_grupo, id_alcada_wf, codigo_familia, codigo_grupo, alcada_valor,
       nivel_1, nivel_2, nivel_3, nivel_4) VALUES
  (1, 1, 2, 2, 0, 2, 5, NULL, NULL),
  (2, 1, 2, 1, 0, 2, 5, NULL, NULL),
  (3, 1, 4, 1, 0, 2, NULL, NULL, NULL),
  (4, 1, 6, 1, 1, NULL, NULL, NULL, NULL)
ON CONFLICT DO NOTHING;
INSERT INTO korva_ger.alcada_wf_grupo_valor (id_alcada_wf_grupo_valor, id_alcada_wf_grupo, alcada_valor,
       nivel_1, nivel_2, nivel_3, nivel_4) VALUES
  (1, 4, 2000, 2, NULL, NULL, NULL),
  (2, 4, 999999999, 2, 5, NULL, NULL)
ON CONFLICT DO NOTHING;
INSERT INTO korva_ger.alcada_wf_custo (id_alcada_wf_custo, id_alcada_wf, codigo_objeto_custo, alcada_valor,
       nivel_1, nivel_2, nivel_3, nivel_4) VALUES
  (1, 1, 400, 0, 2, 5, NULL, NULL)
ON CONFLICT DO NOTHING;

-- A closed batch of packaging requests.
INSERT INTO korva_mat.solicitacao_lote (id_solicitacao_lote, codigo_empresa, data_solicitacao, descricao,
       data_fechamento, usuario_fechamento) VALUES
  (1, 1, DATE '2026-11-25', 'REPOSIÇÃO MENSAL DE EMBALAGENS DA EXPEDIÇÃO', DATE '2026-11-26', 'ana_souza')
ON CONFLICT DO NOTHING;

-- Purchase requests of 2026. Most are approved and waiting for a quotation;
-- one awaits approval, one was not approved.
INSERT INTO korva_mat.solicitacao_compra (ano_solicitacao, numero_solicitacao, id_solicitacao_compra, codigo_empresa,
       tipo, forma, origem, data, codigo_material, quantidade, codigo_unidade_medida, marca, observacao,
       uso_interno, previsao_entrega, prioridade, codigo_funcionario, codigo_almoxarifado,
       codigo_objeto_custo, codigo_objeto_custo_orcamento, codigo_empenho, sequencial_ordem_servico,
       aprovado, data_aprovacao, codigo_usuario, id_solicitacao_lote) VALUES
  (2026, 1, 1, 1, 1, 1, 'P', TIMESTAMP '2026-11-30 08:10:00', 1001, 2000, 'KG', NULL,
   'PRODUÇÃO DE BISCOITOS DE DEZEMBRO.', NULL, DATE '2026-12-20', 0, 3, 1, 200, 200, '1.1.04.01', NULL,
   'S', DATE '2026-11-30', 'ana_souza', NULL),
  (2026, 2, 2, 1, 1, 1, 'P', TIMESTAMP '2026-12-01 10:25:00', 1001, 1500, 'KG', NULL,
   NULL, NULL, DATE '2026-12-28', 0, 3, 1, 200, 200, '1.1.04.01', NULL,
   'S', DATE '2026-12-01', 'ana_souza', NULL),
  (2026, 3, 3, 1, 1, 1, 'P', TIMESTAMP '2026-12-01 10:40:00', 1005, 3000, 'KG', NULL,
   NULL, NULL, DATE '2026-12-22', 0, 3, 1, 200, 200, '1.1.04.01', NULL,
   'S', DATE '2026-12-01', 'ana_souza', NULL),
  (2026, 4, 4, 1, 1, 1, 'P', TIMESTAMP '2026-12-02 09:00:00', 1008, 600, 'L', 'SOYA OU LIZA',
   'ENTREGAR EM CAIXAS FECHADAS.', NULL, DATE '2026-12-22', 0, 3, 1, 200, 200, '1.1.04.01', NULL,
   'S', DATE '2026-12-02', 'ana_souza', NULL),
  (2026, 5, 5, 1, 1, 1, 'P', TIMESTAMP '2026-12-02 14:30:00', 1011, 20000, 'UN', 'PLÁSTICOS SUL',
   NULL, 'CONFERIR ESPESSURA NO RECEBIMENTO.', DATE '2027-01-10', 0, 4, 1, 200, 200, '1.1.04.02', NULL,
   'S', DATE '2026-12-02', 'ana_souza', NULL),
  (2026, 6, 6, 1, 1, 1, 'P', TIMESTAMP '2026-12-03 08:45:00', 1015, 5000, 'UN', NULL,
   NULL, NULL, DATE '2027-01-05', 0, 4, 1, 200, 200, '1.1.04.02', NULL,
   'S', DATE '2026-12-03', 'ana_souza', NULL),
  (2026, 7, 7, 1, 2, 1, 'P', TIMESTAMP '2026-12-03 11:15:00', 1019, 20, 'PC', 'SKF OU NSK',
   'PARA A ORDEM DE SERVIÇO 5001 (EXTRUSORA 2).', NULL, DATE '2026-12-15', 1, 4, 2, 300, 300, '3.1.02', 5001,
   'S', DATE '2026-12-03', 'ana_souza', NULL),
  (2026, 8, 8, 1, 1, 1, 'P', TIMESTAMP '2026-12-04 07:55:00', 1029, 200, 'L', NULL,
   NULL, NULL, DATE '2026-12-30', 0, 4, 2, 300, 300, '1.1.04.03', NULL,
   'S', DATE '2026-12-04', 'ana_souza', NULL),
  (2026, 9, 9, 1, 1, 1, 'P', TIMESTAMP '2026-12-04 09:30:00', 1035, 40, 'PCT', NULL,
   'URGENTE: ESTOQUE ZERADO.', NULL, DATE '2026-12-10', 1, 1, 1, 200, 200, '1.1.04.01', NULL,
   'S', DATE '2026-12-04', 'ana_souza', NULL),
  (2026, 10, 10, 1, 1, 1, 'P', TIMESTAMP '2026-12-05 13:20:00', 1043, 50, 'CX', NULL,
   NULL, NULL, DATE '2026-12-26', 0, 3, 1, 200, 200, '1.1.04.01', NULL,
   'S', DATE '2026-12-05', 'ana_souza', NULL),
  (2026, 11, 11, 1, 2, 1, 'P', TIMESTAMP '2026-12-06 10:00:00', 1024, 4, 'PC', NULL,
   'PAINEL DA LINHA DE ENVASE.', NULL, DATE '2026-12-18', 0, 4, 2, 300, 300, '3.1.02', 5002,
   'P', NULL, 'ana_souza', NULL),
  (2026, 12, 12, 1, 1, 1, 'P', TIMESTAMP '2026-12-06 15:40:00', 1039, 100, 'L', NULL,
   NULL, NULL, DATE '2026-12-20', 0, 3, 1, 200, 200, '1.1.04.01', NULL,
   'N', NULL, 'ana_souza', NULL),
  (2026, 13, 13, 1, 1, 1, 'L', TIMESTAMP '2026-11-25 16:00:00', 1012, 80, 'RL', NULL,
   NULL, NULL, DATE '2026-12-20', 0, 4, 1, 200, 200, '1.1.04.02', NULL,
   'S', DATE '2026-11-26', 'ana_souza', 1),
  (2026, 14, 14, 1, 1, 1, 'L', TIMESTAMP '2026-11-25 16:05:00', 1017, 200, 'RL', NULL,
   NULL, NULL, DATE '2026-12-20', 0, 4, 1, 200, 200, '1.1.04.02', NULL,
   'S', DATE '2026-11-26', 'ana_souza', 1),
  (2026, 15, 15, 2, 1, 1, 'P', TIMESTAMP '2026-12-07 09:10:00', 1015, 1000, 'UN', NULL,
   NULL, NULL, DATE '2027-01-08', 0, 2, 3, 400, 400, '1.1.04.02', NULL,
   'S', DATE '2026-12-07', 'ana_souza', NULL),
  (2026, 16, 16, 1, 1, 1, 'P', TIMESTAMP '2026-12-07 11:30:00', 1002, 800, 'KG', NULL,
   NULL, NULL, DATE '2026-12-28', 0, 3, 1, 200, 200, '1.1.04.01', NULL,
   'S', DATE '2026-12-07', 'ana_souza', NULL)
ON CONFLICT DO NOTHING;

INSERT INTO korva_mat.solicitacao_compra_anexos (id_solicitacao_compra_anexos, ano_solicitacao, numero_solicitacao,
       nome_arquivo, observacao, anexo, enviar_fornecedor, usuario, data) VALUES
  (1, 2026, 5, 'ESPECIFICACAO_SACO_PEBD.TXT', 'ESPECIFICAÇÃO TÉCNICA DO SACO',
   convert_to(E'Saco plástico PEBD 30x40 cm, espessura 0,10 mm, transparente, sem impressão.\n', 'UTF8'),
   1, 'ana_souza', TIMESTAMP '2026-12-02 14:35:00'),
  (2, 2026, 5, 'APROVACAO_INTERNA.TXT', 'APROVAÇÃO DA QUALIDADE (USO INTERNO)',
   convert_to(E'Aprovado pela qualidade em 02/12/2026.\n', 'UTF8'),
   0, 'ana_souza', TIMESTAMP '2026-12-02 14:36:00')
ON CONFLICT DO NOTHING;

-- A supply contract of the mill for flour and corn meal, valid for a year
-- from the day the demo was loaded.
INSERT INTO korva_mat.contrato_fornecedor (id_contrato_fornecedor, codigo_fornecedor, codigo_empresa, numero_contrato,
       data_inicio, data_validade, situacao, data_baixa, tipo_frete, prazo_entrega,
       id_condicao_pagamento_compra, sequencial_local_entrega, observacao) VALUES
  (1, 101, 1, 'CT-2026/014', CURRENT_DATE - 30, CURRENT_DATE + 365, 'A', NULL, 'C', 7, 7, 1,
   'PREÇOS FIXOS POR 12 MESES, FRETE POR CONTA DO FORNECEDOR.')
ON CONFLICT DO NOTHING;
INSERT INTO korva_mat.contrato_fornecedor_item (id_contrato_fornecedor_item, id_contrato_fornecedor, codigo_material,
       valor_unitario, valor_imposto) VALUES
  (1, 1, 1001, 2.35000, 0),
  (2, 1, 1002, 2.10000, 0)
ON CONFLICT DO NOTHING;

-- BRC homologations: the mill and the flexible packaging maker are valid,
-- the plastic bag maker's has expired.
INSERT INTO korva_mat.brc_homolog_fornecedor (id_homolog_fornecedor, codigo_fornecedor, data_inicial, data_final, situacao) VALUES
  (1, 101, DATE '2026-01-01', DATE '2028-12-31', 'V'),
  (2, 104, DATE '2025-01-01', DATE '2025-12-31', 'V'),
  (3, 114, DATE '2026-03-01', DATE '2028-02-29', 'V'),
  (4, 112, DATE '2026-01-01', DATE '2028-12-31', 'S')
ON CONFLICT DO NOTHING;
INSERT INTO korva_mat.brc_homolog_fornec_material (id_homolog_fornec_material, id_homolog_fornecedor, id_tipo_material_brc) VALUES
  (1, 1, 1), (2, 2, 2), (3, 2, 3), (4, 3, 2), (5, 3, 3), (6, 4, 1)
ON CONFLICT DO NOTHING;

-- Past goods receipts (the last purchases of some items).
INSERT INTO korva_mat.nota_entrada (sequencial_nota_entrada, codigo_empresa, codigo_fornecedor, nota_entrada, serie,
       data_emissao, data_entrada, valor_total) VALUES
  (1, 1, 101, 88213, '1', DATE '2026-09-14', DATE '2026-09-16', 23000.00),
  (2, 1, 112, 4410, '1', DATE '2026-10-20', DATE '2026-10-21', 11850.00),
  (3, 1, 104, 15520, '2', DATE '2026-10-02', DATE '2026-10-06', 3900.00),
  (4, 1, 105, 7781, '1', DATE '2026-11-03', DATE '2026-11-05', 6120.00),
  (5, 1, 102, 120455, '1', DATE '2026-11-10', DATE '2026-11-11', 14100.00)
ON CONFLICT DO NOTHING;
INSERT INTO korva_mat.item_entrada (sequencial_item_entrada, sequencial_nota_entrada, codigo_material,
       codigo_unidade_medida, quantidade, quantidade_conversao, valor_unitario, valor_total, codigo_almoxarifado) VALUES
  (1, 1, 1001, 'SC', 200, 10000, 115.00000, 23000.00, 1),
  (2, 2, 1001, 'KG', 5000, 5000, 2.37000, 11850.00, 1),
  (3, 3, 1011, 'MIL', 30, 30000, 130.00000, 3900.00, 1),
  (4, 4, 1015, 'UN', 3600, 3600, 1.70000, 6120.00, 1),
  (5, 5, 1005, 'SC', 100, 5000, 141.00000, 14100.00, 1)
ON CONFLICT DO NOTHING;

-- Open payable titles of some suppliers (one in dollars).
INSERT INTO korva_fin.titulo_pagar (sequencial_titulo_pagar, codigo_empresa, codigo_empresa_local, codigo_fornecedor,
       numero_titulo, numero_titulo_banco, codigo_especie, codigo_indice, valor, data_emissao, data_vencimento,
       data_vencimento_original, data_baixa, despesas, valor_juros, multa, mora_diaria, abatimento,
       desconto_diario, desconto, tipo_desconto, data_desconto) VALUES
  (1, 1, 1, 101, '88213/1', '34191.79001 01043.510047 91020.150008 8 97410002300000', 'DP', 1, 11500.00,
   DATE '2026-09-14', DATE '2026-10-14', DATE '2026-10-14', NULL, 0, 0, 230.00, 3.83, 0, 0, 0, NULL, NULL),
  (2, 1, 1, 101, '88213/2', NULL, 'DP', 1, 11500.00,
   DATE '2026-09-14', DATE '2026-12-28', DATE '2026-12-28', NULL, 0, 0, 230.00, 3.83, 0, 0, 0, NULL, NULL),
  (3, 1, 1, 104, '15520/1', '23790.12301 60000.000001 23000.105203 1 97800001950000', 'BOL', 1, 1950.00,
   DATE '2026-10-02', DATE '2026-12-20', DATE '2026-12-18', NULL, 5.50, 0, 39.00, 0.65, 0, 0.30, 2, 'P', DATE '2026-12-15'),
  (4, 1, 1, 104, '15520/2', NULL, 'BOL', 1, 1950.00,
   DATE '2026-10-02', DATE '2027-01-19', DATE '2027-01-19', NULL, 5.50, 0, 39.00, 0.65, 0, 0, 0, NULL, NULL),
  (5, 1, 1, 105, '7781/1', NULL, 'DP', 1, 6120.00,
   DATE '2026-11-03', DATE '2027-01-02', DATE '2027-01-02', NULL, 0, 0, 122.40, 2.04, 0, 0, 0, NULL, NULL),
  (6, 1, 1, 107, 'INV-2026-0931', NULL, 'NF', 2, 2380.00,
   DATE '2026-11-20', DATE '2027-01-19', DATE '2027-01-19', NULL, 0, 0, 0, 0, 0, 0, 0, NULL, NULL),
  (7, 1, 1, 102, '120455/1', NULL, 'DP', 1, 14100.00,
   DATE '2026-11-10', DATE '2026-11-30', DATE '2026-11-30', DATE '2026-11-30', 0, 0, 0, 0, 0, 0, 0, NULL, NULL)
ON CONFLICT DO NOTHING;

-- Settled title 7 (fully paid).
INSERT INTO korva_fin.pagamento_fatura (id_pagamento_fatura, sequencial_titulo_pagar, codigo_tipo_baixa, data,
       valor_bruto, acrescimo1, acrescimo2, desconto1, desconto2, valor_liquido) VALUES
  (1, 7, 1, DATE '2026-11-30', 14100.00, 0, 0, 0, 0, 14100.00)
ON CONFLICT DO NOTHING;

-- Plastic bags sent back to Plásticos Sul: the return makes a credit of
-- R$ 1.250,00 still to be identified against its open titles.
INSERT INTO korva_mat.nota_saida (sequencial_nota_saida, codigo_empresa, numero_nota_saida, serie, data_emissao,
       codigo_indice, codigo_fornecedor, valor_total) VALUES
  (1, 1, 4512, '1', DATE '2026-12-04', 1, 104, 1250.00)
ON CONFLICT DO NOTHING;
INSERT INTO korva_mat.nota_devolucao (id_nota_devolucao, sequencial_nota_saida, sequencial_nota_entrada,
       codigo_fornecedor, data, valor) VALUES
  (1, 1, 3, 104, DATE '2026-12-04', 1250.00)
ON CONFLICT DO NOTHING;
INSERT INTO korva_fin.credito_pagar (id_credito_pagar, codigo_fornecedor, codigo_tipo_baixa, id_nota_devolucao,
       data, valor, data_identificacao, usuario_identificacao) VALUES
  (1, 104, 2, 1, DATE '2026-12-05', 1250.00, NULL, NULL)
ON CONFLICT DO NOTHING;
