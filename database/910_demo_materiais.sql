-- Demo world, part 2: units, families and groups, warehouses, about fifty
-- materials with their purchase units and stock, supplier assortments,
-- delivery places, payment forms and purchase payment terms.
SET client_min_messages = warning;
SET ROLE korva;

INSERT INTO korva_mat.unidade_medida (codigo_unidade_medida, descricao) VALUES
  ('UN', 'UNIDADE'), ('CX', 'CAIXA'), ('KG', 'QUILOGRAMA'), ('G', 'GRAMA'), ('L', 'LITRO'),
  ('ML', 'MILILITRO'), ('M', 'METRO'), ('PC', 'PEÇA'), ('PCT', 'PACOTE'), ('RL', 'ROLO'),
  ('FD', 'FARDO'), ('SC', 'SACO'), ('GL', 'GALÃO'), ('PAR', 'PAR'), ('JG', 'JOGO'),
  ('TB', 'TAMBOR'), ('MIL', 'MILHEIRO'), ('BD', 'BALDE'), ('T', 'TONELADA')
ON CONFLICT DO NOTHING;

INSERT INTO korva_mat.familia (codigo_familia, nome) VALUES
  (1, 'MATÉRIAS-PRIMAS'), (2, 'EMBALAGENS'), (3, 'MANUTENÇÃO'), (4, 'ESCRITÓRIO E INFORMÁTICA'),
  (5, 'LIMPEZA E HIGIENE'), (6, 'EQUIPAMENTOS DE PROTEÇÃO')
ON CONFLICT DO NOTHING;

INSERT INTO korva_mat.grupo (codigo_familia, codigo_grupo, nome, ativo, codigo_empenho, conta_contabil,
       permite_todas_contas_consumo) VALUES
  (1, 1, 'FARINHAS E CEREAIS', 1, '1.1.04.01', 4, 0),
  (1, 2, 'AÇÚCARES E ADOÇANTES', 1, '1.1.04.01', 4, 0),
  (1, 3, 'ÓLEOS E GORDURAS', 1, '1.1.04.01', 4, 0),
  (2, 1, 'EMBALAGENS PLÁSTICAS', 1, '1.1.04.02', 5, 0),
  (2, 2, 'CAIXAS DE PAPELÃO', 1, '1.1.04.02', 5, 0),
  (3, 1, 'ROLAMENTOS E TRANSMISSÃO', 1, '1.1.04.03', 6, 0),
  (3, 2, 'MATERIAL ELÉTRICO', 1, '1.1.04.03', 6, 0),
  (3, 3, 'LUBRIFICANTES', 1, '1.1.04.03', 6, 0),
  (3, 4, 'FIXAÇÃO E FERRAMENTAS', 1, '1.1.04.03', 6, 1),
  (4, 1, 'PAPELARIA', 1, '3.1.03', 11, 0),
  (4, 2, 'INFORMÁTICA', 0, '3.1.03', 11, 0),
  (5, 1, 'PRODUTOS DE LIMPEZA', 1, '3.1.04', 12, 0),
  (6, 1, 'PROTEÇÃO INDIVIDUAL', 1, '3.1.05', 13, 0)
ON CONFLICT DO NOTHING;

INSERT INTO korva_mat.identificacao (codigo_identificacao, descricao, compra, confirma) VALUES
  (1, 'COMPRA LIVRE', 1, 0),
  (2, 'COMPRA COM APROVAÇÃO', 1, 1),
  (3, 'NÃO COMPRÁVEL (PRODUÇÃO PRÓPRIA)', 0, 0)
ON CONFLICT DO NOTHING;

INSERT INTO korva_mat.brc_tipo_material (id_tipo_material_brc, descricao) VALUES
  (1, 'INGREDIENTES'), (2, 'EMBALAGEM PRIMÁRIA'), (3, 'EMBALAGEM SECUNDÁRIA')
ON CONFLICT DO NOTHING;

INSERT INTO korva_mat.almoxarifado (codigo_almoxarifado, codigo_empresa, nome, codigo_objeto_custo, ativo) VALUES
  (1, 1, 'ALMOXARIFADO CENTRAL - CURITIBA', 200, 1),
  (2, 1, 'ALMOXARIFADO DE MANUTENÇÃO', 300, 1),
  (3, 2, 'ALMOXARIFADO JOINVILLE', 400, 1),
  (4, 1, 'ALMOXARIFADO ANTIGO (DESATIVADO)', 200, 0)
ON CONFLICT DO NOTHING;

INSERT INTO korva_mat.endereco_almoxarifado (id_endereco_almoxarifado, codigo_almoxarifado, descricao) VALUES
  (1, 1, 'RUA A - PRATELEIRA 01'), (2, 1, 'RUA B - PALETE 03'), (3, 2, 'ARMÁRIO 02 - GAVETA 4'),
  (4, 3, 'DOCA 1 - NÍVEL 2')
ON CONFLICT DO NOTHING;

-- Materials 1001-1050 (family, group, stock unit, standard warehouse,
-- identification, direct application, lead time, minimum and maximum stock,
-- BRC type).
INSERT INTO korva_mat.material (codigo_material, nome, codigo_familia, codigo_grupo, codigo_unidade_medida,
       codigo_almoxarifado, codigo_identificacao, aplicacao_direta, data_visto, lead_time,
       estoque_minimo, estoque_maximo, id_tipo_material_brc, icms_entrada, ipi_entrada, icms_saida, ipi_saida)
SELECT v.codigo, v.nome, v.familia, v.grupo, v.unidade, v.almox, v.ident, v.aplic,
       CASE WHEN v.codigo = 1047 THEN NULL ELSE DATE '2025-03-01' END,
       v.lead, v.minimo, v.maximo, v.brc, v.icms, v.ipi, 12, 0
  FROM (VALUES
  (1001, 'FARINHA DE TRIGO TIPO 1', 1, 1, 'KG', 1, 1, 0, 7, 5000, 20000, 1, 12.00, 0.00),
  (1002, 'FUBÁ MIMOSO', 1, 1, 'KG', 1, 1, 0, 7, 1000, 5000, 1, 12.00, 0.00),
  (1003, 'FARINHA DE MILHO FLOCADA', 1, 1, 'KG', 1, 1, 0, 10, 500, 3000, 1, 12.00, 0.00),
  (1004, 'AVEIA EM FLOCOS', 1, 1, 'KG', 1, 1, 0, 15, 300, 1500, 1, 12.00, 0.00),
  (1005, 'AÇÚCAR CRISTAL', 1, 2, 'KG', 1, 1, 0, 5, 3000, 15000, 1, 12.00, 0.00),
  (1006, 'AÇÚCAR REFINADO', 1, 2, 'KG', 1, 1, 0, 5, 1000, 6000, 1, 12.00, 0.00),
  (1007, 'GLUCOSE DE MILHO', 1, 2, 'KG', 1, 1, 0, 20, 200, 1200, 1, 12.00, 0.00),
  (1008, 'ÓLEO DE SOJA REFINADO', 1, 3, 'L', 1, 1, 0, 7, 800, 4000, 1, 12.00, 0.00),
  (1009, 'GORDURA VEGETAL HIDROGENADA', 1, 3, 'KG', 1, 1, 0, 10, 500, 2500, 1, 12.00, 0.00),
  (1010, 'MARGARINA INDUSTRIAL 80% LIPÍDIOS', 1, 3, 'KG', 1, 1, 0, 10, 400, 2000, 1, 12.00, 0.00),
  (1011, 'SACO PLÁSTICO PEBD 30X40 CM', 2, 1, 'UN', 1, 1, 0, 15, 10000, 60000, 2, 18.00, 5.00),
  (1012, 'FILME STRETCH 500 MM X 25 MICRAS', 2, 1, 'RL', 1, 1, 0, 10, 50, 300, 3, 18.00, 5.00),
  (1013, 'BOBINA PLÁSTICA IMPRESSA BISCOITO 250 G', 2, 1, 'KG', 1, 2, 0, 30, 500, 3000, 2, 18.00, 5.00),
  (1014, 'POTE PLÁSTICO 500 ML COM TAMPA', 2, 1, 'UN', 1, 1, 0, 20, 2000, 12000, 2, 18.00, 5.00),
  (1015, 'CAIXA DE PAPELÃO ONDULADO 40X30X20', 2, 2, 'UN', 1, 1, 0, 15, 3000, 20000, 3, 18.00, 10.00),
  (1016, 'CAIXA DE PAPELÃO 60X40X40 REFORÇADA', 2, 2, 'UN', 1, 1, 0, 15, 1000, 8000, 3, 18.00, 10.00),
  (1017, 'ETIQUETA ADESIVA 100X50 MM', 2, 2, 'RL', 1, 1, 0, 10, 100, 600, 3, 18.00, 10.00),
  (1018, 'FITA ADESIVA TRANSPARENTE 48 MM X 100 M', 2, 2, 'RL', 1, 1, 0, 7, 200, 1000, NULL, 18.00, 10.00),
  (1019, 'ROLAMENTO 6205 2RS', 3, 1, 'PC', 2, 1, 0, 10, 10, 60, NULL, 18.00, 5.00),
  (1020, 'ROLAMENTO 6308 ZZ', 3, 1, 'PC', 2, 1, 0, 10, 6, 40, NULL, 18.00, 5.00),
  (1021, 'CORREIA EM V A-42', 3, 1, 'PC', 2, 1, 0, 10, 10, 50, NULL, 18.00, 5.00),
  (1022, 'CORRENTE DE ROLOS ASA 60 SIMPLES', 3, 1, 'M', 2, 1, 0, 15, 5, 30, NULL, 18.00, 5.00),
  (1023, 'MANCAL UCP 205', 3, 1, 'PC', 2, 1, 0, 15, 4, 20, NULL, 18.00, 5.00),
  (1024, 'CONTATOR TRIPOLAR 25 A 220 V', 3, 2, 'PC', 2, 2, 0, 20, 2, 12, NULL, 18.00, 10.00),
  (1025, 'DISJUNTOR TERMOMAGNÉTICO 3P 32 A', 3, 2, 'PC', 2, 1, 0, 15, 2, 12, NULL, 18.00, 10.00),
  (1026, 'CABO FLEXÍVEL 2,5 MM² 750 V', 3, 2, 'M', 2, 1, 0, 7, 100, 800, NULL, 18.00, 10.00),
  (1027, 'LÂMPADA LED TUBULAR 18 W', 3, 2, 'UN', 2, 1, 0, 7, 20, 120, NULL, 18.00, 10.00),
  (1028, 'SENSOR INDUTIVO M18 PNP', 3, 2, 'PC', 2, 2, 1, 30, 0, 6, NULL, 18.00, 10.00),
  (1029, 'ÓLEO LUBRIFICANTE ISO VG 68', 3, 3, 'L', 2, 1, 0, 10, 60, 400, NULL, 18.00, 0.00),
  (1030, 'GRAXA DE LÍTIO NLGI 2', 3, 3, 'KG', 2, 1, 0, 10, 20, 120, NULL, 18.00, 0.00),
  (1031, 'LUBRIFICANTE GRAU ALIMENTÍCIO H1', 3, 3, 'L', 2, 2, 0, 20, 20, 100, NULL, 18.00, 0.00),
  (1032, 'PARAFUSO SEXTAVADO M10 X 40 INOX', 3, 4, 'UN', 2, 1, 0, 7, 200, 1500, NULL, 18.00, 5.00),
  (1033, 'PORCA SEXTAVADA M10 INOX', 3, 4, 'UN', 2, 1, 0, 7, 200, 1500, NULL, 18.00, 5.00),
  (1034, 'JOGO DE CHAVES COMBINADAS 8 A 22 MM', 3, 4, 'JG', 2, 1, 1, 15, 0, 4, NULL, 18.00, 5.00),
  (1035, 'PAPEL SULFITE A4 75 G', 4, 1, 'PCT', 1, 1, 0, 5, 50, 300, NULL, 18.00, 0.00),
  (1036, 'CANETA ESFEROGRÁFICA AZUL', 4, 1, 'UN', 1, 1, 0, 5, 100, 600, NULL, 18.00, 0.00),
  (1037, 'PASTA ARQUIVO A-Z LOMBO LARGO', 4, 1, 'UN', 1, 1, 0, 5, 20, 120, NULL, 18.00, 0.00),
  (1038, 'TONER PARA IMPRESSORA LASER', 4, 2, 'UN', 1, 2, 1, 10, 2, 12, NULL, 18.00, 10.00),
  (1039, 'DETERGENTE ALCALINO CLORADO', 5, 1, 'L', 1, 1, 0, 7, 100, 600, NULL, 18.00, 0.00),
  (1040, 'SANITIZANTE À BASE DE ÁCIDO PERACÉTICO', 5, 1, 'L', 1, 2, 0, 10, 50, 300, NULL, 18.00, 0.00),
  (1041, 'PAPEL TOALHA INTERFOLHADO', 5, 1, 'FD', 1, 1, 0, 5, 20, 150, NULL, 18.00, 0.00),
  (1042, 'SABONETE LÍQUIDO BACTERICIDA', 5, 1, 'L', 1, 1, 0, 5, 40, 200, NULL, 18.00, 0.00),
  (1043, 'LUVA NITRÍLICA DESCARTÁVEL TAM. M', 6, 1, 'CX', 1, 1, 0, 7, 30, 200, NULL, 18.00, 0.00),
  (1044, 'TOUCA DESCARTÁVEL SANFONADA', 6, 1, 'PCT', 1, 1, 0, 7, 50, 400, NULL, 18.00, 0.00),
  (1045, 'PROTETOR AURICULAR TIPO PLUG', 6, 1, 'PAR', 1, 1, 0, 7, 100, 800, NULL, 18.00, 0.00),
  (1046, 'BOTA DE PVC BRANCA CANO LONGO', 6, 1, 'PAR', 1, 1, 0, 15, 10, 80, NULL, 18.00, 0.00),
  (1047, 'ÓCULOS DE SEGURANÇA INCOLOR', 6, 1, 'UN', 1, 1, 0, 7, 20, 150, NULL, 18.00, 0.00),
  (1048, 'FERMENTO BIOLÓGICO SECO', 1, 1, 'KG', 1, 1, 0, 10, 50, 300, 1, 12.00, 0.00),
  (1049, 'CORANTE CARAMELO IV', 1, 2, 'KG', 1, 2, 0, 20, 20, 100, 1, 12.00, 0.00),
  (1050, 'MASSA BASE DE BISCOITO (PRODUÇÃO PRÓPRIA)', 1, 1, 'KG', 1, 3, 0, 0, 0, 0, NULL, 12.00, 0.00)
  ) AS v(codigo, nome, familia, grupo, unidade, almox, ident, aplic, lead, minimo, maximo, brc, icms, ipi)
ON CONFLICT DO NOTHING;

-- Purchase units: the stock unit is the default unit of every material;
-- some materials are also bought in larger units.
INSERT INTO korva_mat.conversao_unidade (codigo_material, unidade_medida_conversao, fator_conversao, unidade_default)
SELECT m.codigo_material, m.codigo_unidade_medida, 1, 1
  FROM korva_mat.material m
 WHERE m.codigo_material BETWEEN 1001 AND 1050
ON CONFLICT DO NOTHING;
INSERT INTO korva_mat.conversao_unidade (codigo_material, unidade_medida_conversao, fator_conversao, unidade_default) VALUES
  (1001, 'SC', 50, 0),     -- sack of 50 kg
  (1001, 'T', 1000, 0),
  (1002, 'SC', 25, 0),
  (1005, 'SC', 50, 0),
  (1006, 'FD', 30, 0),     -- bale of 30 packs of 1 kg
  (1008, 'CX', 18, 0),     -- box of 20 bottles of 900 ml
  (1008, 'TB', 200, 0),
  (1011, 'MIL', 1000, 0),
  (1014, 'CX', 100, 0),
  (1015, 'PCT', 25, 0),
  (1029, 'TB', 200, 0),
  (1029, 'BD', 20, 0),
  (1030, 'BD', 15, 0),
  (1032, 'CX', 100, 0),
  (1033, 'CX', 100, 0),
  (1035, 'CX', 10, 0),
  (1036, 'CX', 50, 0),
  (1039, 'GL', 5, 0),
  (1040, 'GL', 5, 0),
  (1043, 'UN', 0.01, 0),   -- one glove of a box of 100
  (1045, 'CX', 100, 0)
ON CONFLICT DO NOTHING;

-- Stock rows: every material in its standard warehouse; some also in the
-- branch's warehouse; one stock row deactivated.
INSERT INTO korva_mat.estoque (codigo_material, codigo_almoxarifado, id_endereco_almoxarifado, estoque_minimo, estoque_maximo, ativo)
SELECT m.codigo_material, m.codigo_almoxarifado,
       CASE m.codigo_almoxarifado WHEN 1 THEN 1 WHEN 2 THEN 3 END,
       m.estoque_minimo, m.estoque_maximo, 1
  FROM korva_mat.material m
 WHERE m.codigo_material BETWEEN 1001 AND 1050
ON CONFLICT DO NOTHING;
INSERT INTO korva_mat.estoque (codigo_material, codigo_almoxarifado, id_endereco_almoxarifado, estoque_minimo, estoque_maximo, ativo) VALUES
  (1012, 3, 4, 20, 100, 1),
  (1015, 3, 4, 200, 1500, 1),
  (1018, 3, 4, 50, 300, 1),
  (1035, 3, 4, 10, 60, 1),
  (1043, 3, 4, 10, 50, 1),
  (1045, 3, 4, 20, 150, 1),
  (1027, 1, 2, 5, 30, 0)
ON CONFLICT DO NOTHING;

-- Daily balances: one movement a month through 2026 for the raw materials,
-- packaging and protection materials.
INSERT INTO korva_mat.saldo_estoque (codigo_material, codigo_almoxarifado, data_saldo,
       quantidade_entrada, quantidade_saida, saldo)
SELECT e.codigo_material, e.codigo_almoxarifado, (DATE '2026-01-28' + (n * INTERVAL '1 month'))::date,
       round(e.estoque_maximo * 0.40, 0),
       round(e.estoque_maximo * (0.30 + (((e.codigo_material + n) % 5) * 0.03)), 0),
       round(e.estoque_maximo * (0.45 + (((e.codigo_material * 7 + n) % 4) * 0.05)), 0)
  FROM korva_mat.estoque e
  CROSS JOIN generate_series(0, 10) n
 WHERE e.codigo_almoxarifado = 1
   AND e.codigo_material IN (1001, 1002, 1005, 1008, 1011, 1015, 1035, 1039, 1043, 1044)
ON CONFLICT DO NOTHING;

-- Material 1049 is blocked; 1048 was blocked and released again.
INSERT INTO korva_mat.historico_bloqueio_material (id_historico_bloqueio_material, codigo_material, data, tipo, usuario, motivo) VALUES
  (1, 1049, TIMESTAMP '2026-09-10 14:20:00', 'B', 'korva', 'LAUDO DE QUALIDADE REPROVADO'),
  (2, 1048, TIMESTAMP '2026-05-02 08:00:00', 'B', 'korva', 'FORNECEDOR EM AUDITORIA'),
  (3, 1048, TIMESTAMP '2026-06-15 16:45:00', 'L', 'korva', 'AUDITORIA CONCLUÍDA')
ON CONFLICT DO NOTHING;

-- What each supplier supplies: by material and by family/group.
INSERT INTO korva_mat.material_fornecedor (codigo_material, codigo_fornecedor, nome_material, codigo_referencia) VALUES
  (1001, 101, 'FARINHA DE TRIGO ESPECIAL TIPO 1 - SACO 50 KG', 'MP-FT1-50'),
  (1002, 101, 'FUBÁ MIMOSO - SACO 25 KG', 'MP-FUB-25'),
  (1003, 101, NULL, NULL),
  (1001, 112, 'FARINHA TRIGO T1', 'CNP-0101'),
  (1004, 112, NULL, NULL),
  (1005, 102, 'AÇÚCAR CRISTAL TIPO 2 - SACO 50 KG', 'VI-AC50'),
  (1006, 102, NULL, NULL),
  (1005, 113, NULL, NULL),
  (1008, 103, 'ÓLEO DE SOJA REFINADO - CX 20 X 900 ML', 'OL-SOJ-20'),
  (1009, 103, NULL, NULL),
  (1010, 103, NULL, NULL),
  (1011, 104, 'SACO PEBD 30X40 0,10', 'PS-3040'),
  (1012, 104, NULL, NULL),
  (1013, 114, 'BOBINA BOPP IMPRESSA 250G', 'FX-BOB250'),
  (1014, 104, NULL, NULL),
  (1015, 105, 'CX ONDULADA 40X30X20 ONDA C', 'CJ-403020'),
  (1016, 105, NULL, NULL),
  (1019, 106, NULL, NULL),
  (1020, 106, NULL, NULL),
  (1024, 107, NULL, NULL),
  (1029, 108, NULL, NULL),
  (1035, 109, NULL, NULL),
  (1039, 110, NULL, NULL),
  (1043, 111, NULL, NULL)
ON CONFLICT DO NOTHING;

INSERT INTO korva_mat.grupo_fornecedor (codigo_fornecedor, codigo_familia, codigo_grupo) VALUES
  (101, 1, 1), (112, 1, 1), (102, 1, 2), (113, 1, 1), (113, 1, 2), (103, 1, 3),
  (104, 2, 1), (114, 2, 1), (105, 2, 2), (104, 2, 2),
  (106, 3, 1), (116, 3, 1), (116, 3, 4), (107, 3, 2), (108, 3, 3), (117, 3, 1), (117, 3, 2),
  (109, 4, 1), (119, 4, 2), (110, 5, 1), (118, 5, 1), (111, 6, 1), (120, 3, 4), (115, 2, 2)
ON CONFLICT DO NOTHING;

-- Groups each user may request.
INSERT INTO korva_mat.grupo_usuario (usuario, codigo_familia, codigo_grupo, solicita_compra)
SELECT u.usuario, g.codigo_familia, g.codigo_grupo, 1
  FROM korva_mat.grupo g
  CROSS JOIN (VALUES ('ana_souza'), ('bruno_lima')) AS u(usuario)
 WHERE NOT (u.usuario = 'bruno_lima' AND g.codigo_familia = 1)
ON CONFLICT DO NOTHING;

-- Accounts each group admits for consumption, with default cost objects.
INSERT INTO korva_mat.grupo_objeto_empenho (codigo_familia, codigo_grupo, codigo_empenho, codigo_objeto_custo) VALUES
  (3, 1, '3.1.02', 300), (3, 2, '3.1.02', 300), (3, 3, '3.1.02', 300), (3, 4, '3.1.02', NULL),
  (4, 1, '3.1.03', 100), (5, 1, '3.1.04', NULL), (6, 1, '3.1.05', 200), (6, 1, '3.1.01', NULL)
ON CONFLICT DO NOTHING;

INSERT INTO korva_mat.grupo_conta_contabil (codigo_familia, codigo_grupo, codigo_empresa, conta_estoque)
SELECT g.codigo_familia, g.codigo_grupo, e.codigo_empresa, g.conta_contabil
  FROM korva_mat.grupo g CROSS JOIN korva_fis.empresa e
 WHERE g.conta_contabil IS NOT NULL
ON CONFLICT DO NOTHING;

-- Delivery places; the factory's receiving dock is the default.
INSERT INTO korva_mat.local_entrega (sequencial_local_entrega, descricao_local, codigo_empresa, endereco, numero,
       bairro, codigo_cidade, cep, cgc, inscricao_estadual, local_default) VALUES
  (1, 'FÁBRICA CURITIBA - RECEBIMENTO', 1, 'RUA DAS INDÚSTRIAS', '1500', 'CIDADE INDUSTRIAL', 4106902, '81450-000', '12345678000190', '9012345678', 1),
  (2, 'CENTRO DE DISTRIBUIÇÃO JOINVILLE', 2, 'AVENIDA DOS PORTOS', '820', 'BOA VISTA', 4209102, '89206-000', '12345678000270', '254123987', 0),
  (3, 'OBRA DE AMPLIAÇÃO - BARRACÃO 3', 1, 'RUA DAS INDÚSTRIAS', '1620', 'CIDADE INDUSTRIAL', 4106902, '81450-010', '12345678000190', '9012345678', 0)
ON CONFLICT DO NOTHING;

-- Payment forms and purchase payment terms.
INSERT INTO korva_mat.forma_pagamento (codigo_forma_pagamento, descricao, dias, data, tipo) VALUES
  (1, 'À VISTA', 0, 0, 'VI'),
  (2, '28 DIAS', 28, 0, 'PR'),
  (3, '30 DIAS', 30, 0, 'PR'),
  (4, '45 DIAS', 45, 0, 'PR'),
  (5, '60 DIAS', 60, 0, 'PR'),
  (6, '90 DIAS', 90, 0, 'PR'),
  (7, 'DATA FIXA', 0, 1, 'PR'),
  (8, 'ANTECIPADO', 0, 0, 'VI')
ON CONFLICT DO NOTHING;

INSERT INTO korva_mat.condicao_pagamento_compra (id_condicao_pagamento_compra, descricao, desconto, codigo_fornecedor) VALUES
  (1, 'À VISTA', 3, NULL),
  (2, '28 DIAS', 0, NULL),
  (3, '30 DIAS', 0, NULL),
  (4, '30/60 DIAS', 0, NULL),
  (5, '30/60/90 DIAS', 0, NULL),
  (6, 'ANTECIPADO 50% + 30 DIAS', 1.5, NULL),
  (7, '28/60 DIAS - MOINHO PARANÁ', 2, 101),
  (8, '45 DIAS - PLÁSTICOS SUL', 0, 104),
  (9, 'À VISTA COM 5% - CARTOJOI', 5, 105)
ON CONFLICT DO NOTHING;

INSERT INTO korva_mat.condicao_pagamento_compra_item (id_condicao_pagamento_compra_i, id_condicao_pagamento_compra,
       codigo_forma_pagamento, data, percentual_pagamento, gerar_adiantamento) VALUES
  (1, 1, 1, NULL, 100, 0),
  (2, 2, 2, NULL, 100, 0),
  (3, 3, 3, NULL, 100, 0),
  (4, 4, 3, NULL, 50, 0),
  (5, 4, 5, NULL, 50, 0),
  (6, 5, 3, NULL, 33.3333, 0),
  (7, 5, 5, NULL, 33.3333, 0),
  (8, 5, 6, NULL, 33.3334, 0),
  (9, 6, 8, NULL, 50, 1),
  (10, 6, 3, NULL, 50, 0),
  (11, 7, 2, NULL, 50, 0),
  (12, 7, 5, NULL, 50, 0),
  (13, 8, 4, NULL, 100, 0),
  (14, 9, 1, NULL, 100, 0)
ON CONFLICT DO NOTHING;
