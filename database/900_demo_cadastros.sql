-- Demo world, part 1: configuration, rights, notification texts, cities,
-- currencies, companies, accounts, cost objects, entities, suppliers and
-- employees. Fixed keys; existing rows are left as they are.
SET client_min_messages = warning;
SET ROLE korva;

INSERT INTO korva.config_korva (id_config_korva, ativa_log_auditoria, codigo_pais_empresa,
       data_solicitacao_compra, utiliza_replicacao_dados, plano_contas_unificado,
       utiliza_lead_time, utiliza_baixa_solicit_compra, utiliza_grupo_contas,
       moeda_nacional, moeda_estrangeira1, mascara_cnpj)
VALUES (1, 0, 1058, 1, 0, 0, 0, 0, 0, 1, 2, '99.999.999/9999-99')
ON CONFLICT DO NOTHING;

-- Programs and rights.
INSERT INTO korva.programa (codigo_programa, nome) VALUES
  (1679, 'Consulta e Impressão de Solicitações de Compra'),
  (2073, 'Solicitação de Compra'),
  (7131, 'Compra de Suprimentos'),
  (7155, 'Identificação Crédito Fornecedor'),
  (7408, 'Condições de Pagamento Compra')
ON CONFLICT DO NOTHING;

INSERT INTO korva.direito_programa (usuario, codigo_programa, no_insert, no_update, no_delete) VALUES
  ('ana_souza',  7131, 0, 0, 0),
  ('bruno_lima', 7131, 0, 0, 1),   -- may not delete purchase processes
  ('bruno_lima', 7408, 1, 0, 1)    -- may not create nor delete payment terms
ON CONFLICT DO NOTHING;

-- Sentences shown for the keys buyers meet most.
INSERT INTO korva.mensagem_restricao (nome_restricao, mensagem) VALUES
  ('uk_cotacao_compra_fornecedor', 'Este fornecedor já participa da cotação.'),
  ('uk_cotacao_compra_processo', 'Este processo de compra já possui cotação.'),
  ('uk_cotacao_compra_material', 'Este material já está na proposta do participante.'),
  ('pk_processo_compra', 'Já existe um processo de compra com este número.'),
  ('uk_solicitacao_compra_numero', 'Já existe uma solicitação de compra com este número.'),
  ('fk_solicitacao_compra_anexos_solicitacao',
   'A solicitação possui anexos. Exclua os anexos antes da solicitação.'),
  ('fk_cotacao_compra_processo', 'O processo de compra possui cotação. Exclua a cotação antes do processo.'),
  ('fk_contrato_fornecedor_condicao', 'A condição de pagamento está em uso em contrato de fornecedor.'),
  ('ck_condicao_pagamento_compra_item_percentual', 'O percentual da parcela deve estar entre 0 e 100.')
ON CONFLICT DO NOTHING;

-- Notification processes and automatic texts.
INSERT INTO korva.processo_notificacao (id_processo_notificacao, descricao, remetente_default, tipo_mail) VALUES
  (1, 'Financeiro - cobrança e pagamentos', 'financeiro@korvaalimentos.com.br', 'FI'),
  (2, 'Compras - cotações e ordens de compra', 'compras@korvaalimentos.com.br', 'CP')
ON CONFLICT DO NOTHING;

INSERT INTO korva.auto_texto (id_auto_texto, id_processo_notificacao, descricao, assunto, mensagem) VALUES
  (1, 2, 'Convite para cotação',
   'Cotação de compra <NUMERO_PROCESSO> - <RAZAO_SOCIAL_EMPRESA>',
   E'Prezado(a) <NOME_VENDEDOR>,\n\nA <RAZAO_SOCIAL_EMPRESA> convida a <RAZAO_SOCIAL_FORNECEDOR> a apresentar proposta para o processo de compra <NUMERO_PROCESSO>.\nSegue em anexo o formulário de proposta (<LISTA_ANEXO>).\n\nAtenciosamente,\n<NOME_COMPRADOR>\n<E_MAIL_COMPRADOR>\n<ENDERECO_EMPRESA> - <FONE_EMPRESA>'),
  (2, 2, 'Envio de ordem de compra',
   'Ordem de compra <NUMERO_ORDEM_COMPRA> - <RAZAO_SOCIAL_EMPRESA>',
   E'Prezado(a) <NOME_VENDEDOR>,\n\nSegue a ordem de compra <NUMERO_ORDEM_COMPRA>, referente ao processo <NUMERO_PROCESSO>.\nArquivos: <LISTA_ANEXO>\n\nAtenciosamente,\n<NOME_COMPRADOR>\n<E_MAIL_COMPRADOR>'),
  (3, 2, 'Convite para cotação pela internet',
   'Cotação <NUMERO_PROCESSO> disponível para digitação - <RAZAO_SOCIAL_EMPRESA>',
   E'Prezado(a) <NOME_VENDEDOR>,\n\nInforme seus preços para o processo de compra <NUMERO_PROCESSO> no endereço abaixo:\n<LINK_COTACAO>\n\nAtenciosamente,\n<NOME_COMPRADOR>\n<E_MAIL_COMPRADOR>')
ON CONFLICT DO NOTHING;

-- Cities.
INSERT INTO korva_fin.cidade (codigo_cidade, nome, uf, codigo_pais) VALUES
  (4106902, 'CURITIBA', 'PR', 1058),
  (4113700, 'LONDRINA', 'PR', 1058),
  (4119905, 'PONTA GROSSA', 'PR', 1058),
  (4209102, 'JOINVILLE', 'SC', 1058),
  (4202404, 'BLUMENAU', 'SC', 1058),
  (4314902, 'PORTO ALEGRE', 'RS', 1058),
  (3550308, 'SÃO PAULO', 'SP', 1058),
  (3509502, 'CAMPINAS', 'SP', 1058)
ON CONFLICT DO NOTHING;

-- Currencies and their daily values (a working calendar of fixed values so
-- that any opening date finds its rate).
INSERT INTO korva_fin.indice (codigo_indice, descricao, cifra) VALUES
  (1, 'REAL', 'R$'),
  (2, 'DOLAR', 'US$'),
  (3, 'EURO', '€')
ON CONFLICT DO NOTHING;

INSERT INTO korva_fin.cotacao_indice (codigo_indice, data, valor)
SELECT 1, d::date, 1
  FROM generate_series(DATE '2024-01-01', DATE '2030-12-31', INTERVAL '1 day') d
ON CONFLICT DO NOTHING;
INSERT INTO korva_fin.cotacao_indice (codigo_indice, data, valor)
SELECT 2, d::date, round(5.20 + 0.25 * sin(extract(doy FROM d) / 58.0)::numeric, 4)
  FROM generate_series(DATE '2024-01-01', DATE '2030-12-31', INTERVAL '1 day') d
ON CONFLICT DO NOTHING;
INSERT INTO korva_fin.cotacao_indice (codigo_indice, data, valor)
SELECT 3, d::date, round(5.75 + 0.30 * cos(extract(doy FROM d) / 61.0)::numeric, 4)
  FROM generate_series(DATE '2024-01-01', DATE '2030-12-31', INTERVAL '1 day') d
ON CONFLICT DO NOTHING;

-- Companies, with their logos. Company 2 is a branch of company 1.
INSERT INTO korva_fis.empresa (codigo_empresa, razao_social, nome_fantasia, cgc, inscricao_estadual,
       endereco, numero, bairro, codigo_cidade, cep, fone, fax, e_mail, e_mail_comprador,
       smtp, porta, logotipo) VALUES
  (1, 'KORVA ALIMENTOS S.A.', 'KORVA ALIMENTOS', '12345678000190', '9012345678',
   'RUA DAS INDÚSTRIAS', '1500', 'CIDADE INDUSTRIAL', 4106902, '81450-000',
   '(41) 3311-2000', '(41) 3311-2001', 'contato@korvaalimentos.com.br', 'compras@korvaalimentos.com.br',
   'smtp.korvaalimentos.com.br', 587,
   decode('iVBORw0KGgoAAAANSUhEUgAAABAAAAAQCAIAAACQkWg2AAAAIUlEQVR42mNgiFoAR/+RAE7xQaiBKEVI4oNRw2g8DAoNAPyI+5Ch+MifAAAAAElFTkSuQmCC', 'base64')),
  (2, 'KORVA LOGÍSTICA LTDA.', 'KORVA LOG', '12345678000270', '254123987',
   'AVENIDA DOS PORTOS', '820', 'BOA VISTA', 4209102, '89206-000',
   '(47) 3422-5500', NULL, 'contato@korvalog.com.br', 'compras@korvalog.com.br',
   'smtp.korvalog.com.br', 587,
   decode('iVBORw0KGgoAAAANSUhEUgAAABAAAAAQCAIAAACQkWg2AAAAJElEQVR42mM4YSMCR//vMMARLnGGQaiBGEXI4oNRw2g8DAoNAAp9eZDvXePrAAAAAElFTkSuQmCC', 'base64'))
ON CONFLICT DO NOTHING;

INSERT INTO korva_fis.filial (codigo_empresa, codigo_empresa_filial) VALUES (1, 2)
ON CONFLICT DO NOTHING;

-- Chart of accounts of the head company (serves its branch too).
INSERT INTO korva_fis.conta_contabil (codigo_conta_contabil, codigo_empresa, conta, descricao,
       codigo_conta_pai, possui_centro_custo) VALUES
  (1,  1, '1',         'ATIVO', NULL, 0),
  (2,  1, '1.1',       'ATIVO CIRCULANTE', 1, 0),
  (3,  1, '1.1.04',    'ESTOQUES', 2, 0),
  (4,  1, '1.1.04.01', 'ESTOQUE DE MATÉRIAS-PRIMAS', 3, 0),
  (5,  1, '1.1.04.02', 'ESTOQUE DE EMBALAGENS', 3, 0),
  (6,  1, '1.1.04.03', 'ESTOQUE DE MATERIAIS DE MANUTENÇÃO', 3, 0),
  (7,  1, '3',         'DESPESAS', NULL, 0),
  (8,  1, '3.1',       'DESPESAS OPERACIONAIS', 7, 0),
  (9,  1, '3.1.01',    'MATERIAL DE CONSUMO', 8, 1),
  (10, 1, '3.1.02',    'MANUTENÇÃO E REPAROS', 8, 1),
  (11, 1, '3.1.03',    'MATERIAL DE ESCRITÓRIO', 8, 1),
  (12, 1, '3.1.04',    'MATERIAL DE LIMPEZA', 8, 0),
  (13, 1, '3.1.05',    'EQUIPAMENTOS DE PROTEÇÃO', 8, 1),
  (14, 1, '4',         'RESULTADO FINANCEIRO', NULL, 0),
  (15, 1, '4.1.01',    'JUROS PAGOS', 14, 0),
  (16, 1, '4.1.02',    'MULTAS PAGAS', 14, 0),
  (17, 1, '4.2.01',    'DESCONTOS OBTIDOS', 14, 0),
  (18, 1, '4.2.02',    'ABATIMENTOS OBTIDOS', 14, 0)
ON CONFLICT DO NOTHING;

INSERT INTO korva_ger.objeto_custo (codigo_objeto_custo, descricao, codigo_empresa, ativo) VALUES
  (100, 'ADMINISTRAÇÃO', 1, 1),
  (200, 'PRODUÇÃO', 1, 1),
  (300, 'MANUTENÇÃO INDUSTRIAL', 1, 1),
  (400, 'LOGÍSTICA E EXPEDIÇÃO', 2, 1),
  (500, 'QUALIDADE', 1, 1),
  (900, 'PROJETO DESCONTINUADO', 1, 0)
ON CONFLICT DO NOTHING;

INSERT INTO korva_fis.conta_contabil_objeto_custo (codigo_conta_contabil, codigo_objeto_custo) VALUES
  (9, 100), (9, 200), (9, 500),
  (10, 300),
  (11, 100),
  (13, 200), (13, 300), (13, 400)
ON CONFLICT DO NOTHING;

INSERT INTO korva_ger.grupo_empenho (codigo_grupo_empenho, descricao) VALUES
  (1, 'ESTOQUE'), (2, 'CONSUMO')
ON CONFLICT DO NOTHING;

INSERT INTO korva_ger.empenho (codigo_empenho, descricao, codigo_grupo_empenho, ativo, tipo_empenho_financeiro) VALUES
  ('1.1.04.01', 'ESTOQUE DE MATÉRIAS-PRIMAS', 1, 1, 1),
  ('1.1.04.02', 'ESTOQUE DE EMBALAGENS', 1, 1, 1),
  ('1.1.04.03', 'ESTOQUE DE MATERIAIS DE MANUTENÇÃO', 1, 1, 1),
  ('3.1.01', 'MATERIAL DE CONSUMO', 2, 1, 1),
  ('3.1.02', 'MANUTENÇÃO E REPAROS', 2, 1, 1),
  ('3.1.03', 'MATERIAL DE ESCRITÓRIO', 2, 1, 1),
  ('3.1.04', 'MATERIAL DE LIMPEZA', 2, 1, 1),
  ('3.1.05', 'EQUIPAMENTOS DE PROTEÇÃO', 2, 1, 1),
  ('3.9.99', 'DESPESAS A CLASSIFICAR', 2, 0, 0)
ON CONFLICT DO NOTHING;

-- Entity roles.
INSERT INTO korva_ven.tipo_entidade (codigo_tipo_entidade, descricao) VALUES
  (1, 'CLIENTE'), (2, 'REPRESENTANTE'), (3, 'FORNECEDOR'), (4, 'TRANSPORTADORA'), (7, 'FUNCIONÁRIO')
ON CONFLICT DO NOTHING;

-- Suppliers' entities (1001-1020) and employees' entities (2001-2005).
INSERT INTO korva_ven.entidade (id_entidade, codigo_entidade, nome, fantasia, tipo_pessoa, cpf_cnpj,
       inscricao_estadual, endereco, numero, bairro, codigo_cidade, cep, fone, fax, e_mail, ativa) VALUES
  (1001, 1001, 'MOINHO PARANÁ INDÚSTRIA DE ALIMENTOS LTDA', 'MOINHO PARANÁ', 'J', '11222333000144', '1011223344', 'RODOVIA BR 277', 'KM 12', 'CAMPO DE SANTANA', 4106902, '81480-000', '(41) 3288-1000', NULL, 'contato@moinhoparana.com.br', 1),
  (1002, 1002, 'AÇÚCAR VALE DO IVAÍ S.A.', 'VALE DO IVAÍ', 'J', '22333444000155', '1022334455', 'ESTRADA DA USINA', 's/n', 'ZONA RURAL', 4113700, '86000-000', '(43) 3322-4000', NULL, 'vendas@valedoivai.com.br', 1),
  (1003, 1003, 'ÓLEOS VEGETAIS PONTA GROSSA LTDA', 'OLEOPAR', 'J', '33444555000166', '1033445566', 'AVENIDA DAS INDÚSTRIAS', '3200', 'DISTRITO INDUSTRIAL', 4119905, '84043-000', '(42) 3229-7000', NULL, 'comercial@oleopar.com.br', 1),
  (1004, 1004, 'PLÁSTICOS SUL EMBALAGENS LTDA', 'PLÁSTICOS SUL', 'J', '44555666000177', '254111222', 'RUA DOS TECELÕES', '455', 'ITOUPAVA', 4202404, '89066-000', '(47) 3331-8800', '(47) 3331-8801', 'vendas@plasticossul.com.br', 1),
  (1005, 1005, 'CARTONAGEM JOINVILLE LTDA', 'CARTOJOI', 'J', '55666777000188', '254222333', 'RUA DONA FRANCISCA', '7100', 'ZONA INDUSTRIAL NORTE', 4209102, '89219-600', '(47) 3467-2200', NULL, 'vendas@cartojoi.com.br', 1),
  (1006, 1006, 'ROLAMENTOS E TRANSMISSÕES CURITIBA LTDA', 'ROLCURITIBA', 'J', '66777888000199', '1044556677', 'RUA JOÃO BETTEGA', '1980', 'PORTÃO', 4106902, '81070-000', '(41) 3345-6600', NULL, 'vendas@rolcuritiba.com.br', 1),
  (1007, 1007, 'ELÉTRICA INDUSTRIAL PAULISTA LTDA', 'ELETROPAULISTA', 'J', '77888999000100', '110998877665', 'RUA FLORÊNCIO DE ABREU', '640', 'CENTRO', 3550308, '01030-001', '(11) 3229-1100', NULL, 'vendas@eletropaulista.com.br', 1),
  (1008, 1008, 'LUBRIFICANTES GAÚCHOS LTDA', 'LUBRISUL', 'J', '88999000000111', '0961234567', 'AVENIDA DOS ESTADOS', '2100', 'ANCHIETA', 4314902, '90200-001', '(51) 3371-9000', NULL, 'vendas@lubrisul.com.br', 1),
  (1009, 1009, 'PAPELARIA CENTRAL CURITIBA LTDA', 'PAPELARIA CENTRAL', 'J', '99000111000122', '1055667788', 'RUA XV DE NOVEMBRO', '870', 'CENTRO', 4106902, '80020-310', '(41) 3222-3300', NULL, 'atendimento@papelariacentral.com.br', 1),
  (1010, 1010, 'HIGIPAR PRODUTOS DE LIMPEZA LTDA', 'HIGIPAR', 'J', '10111222000133', '1066778899', 'RUA ANNE FRANK', '2550', 'BOQUEIRÃO', 4106902, '81730-010', '(41) 3286-4400', NULL, 'vendas@higipar.com.br', 1),
  (1011, 1011, 'PROTEGE EPI COMÉRCIO LTDA', 'PROTEGE EPI', 'J', '12131415000144', '110112233445', 'AVENIDA JOHN BOYD DUNLOP', '3900', 'JARDIM IPAUSSURAMA', 3509502, '13060-905', '(19) 3226-5500', NULL, 'vendas@protegeepi.com.br', 1),
  (1012, 1012, 'CEREALISTA NORTE PIONEIRO LTDA', 'CEREALISTA PIONEIRO', 'J', '13141516000155', '1077889900', 'RODOVIA PR 445', 'KM 3', 'ZONA RURAL', 4113700, '86001-970', '(43) 3025-1200', NULL, 'vendas@cerealistapioneiro.com.br', 1),
  (1013, 1013, 'DISTRIBUIDORA ATACADÃO DO SUL LTDA', 'ATACADÃO DO SUL', 'J', '14151617000166', '1088990011', 'AVENIDA DAS TORRES', '5000', 'SÃO JOSÉ', 4106902, '83005-000', '(41) 3381-7700', NULL, 'vendas@atacadaodosul.com.br', 1),
  (1014, 1014, 'EMBALAGENS FLEXÍVEIS SÃO PAULO S.A.', 'FLEXSP', 'J', '15161718000177', '111223344556', 'AVENIDA DO ESTADO', '4500', 'CAMBUCI', 3550308, '01516-000', '(11) 2066-3000', NULL, 'comercial@flexsp.com.br', 1),
  (1015, 1015, 'TRANSPORTES E COMÉRCIO RÁPIDO SUL LTDA', 'RÁPIDO SUL', 'J', '16171819000188', '254333444', 'RUA BLUMENAU', '1200', 'CENTRO', 4209102, '89204-250', '(47) 3433-9900', '(47) 3433-9901', 'comercial@rapidosul.com.br', 1),
  (1016, 1016, 'FERRAMENTAS E PARAFUSOS LONDRINA LTDA', 'PARAFUSOS LONDRINA', 'J', '17181920000199', '1099001122', 'AVENIDA TIRADENTES', '4100', 'JARDIM SHANGRI-LÁ', 4113700, '86070-545', '(43) 3347-8800', NULL, 'vendas@parafusoslondrina.com.br', 1),
  (1017, 1017, 'JOSÉ CARLOS PEREIRA', NULL, 'F', '12345678909', NULL, 'RUA DAS ARAUCÁRIAS', '45', 'UBERABA', 4106902, '81570-000', '(41) 99911-2233', NULL, 'jcpereira.manutencao@gmail.com', 1),
  (1018, 1018, 'QUÍMICA BLUMENAU LTDA', 'QUIMIBLU', 'J', '18192021000100', '254444555', 'RUA SÃO PAULO', '3300', 'ITOUPAVA SECA', 4202404, '89030-000', '(47) 3321-6600', NULL, 'vendas@quimiblu.com.br', 1),
  (1019, 1019, 'INFORMÁTICA PORTO ALEGRE LTDA', 'INFOPOA', 'J', '19202122000111', '0962345678', 'AVENIDA IPIRANGA', '6681', 'PARTENON', 4314902, '90619-900', '(51) 3320-3500', NULL, 'vendas@infopoa.com.br', 0),
  (1020, 1020, 'METALÚRGICA CAMPINAS LTDA', 'METALCAMP', 'J', '20212223000122', '110223344556', 'RUA DR. QUIRINO', '1800', 'CENTRO', 3509502, '13015-082', '(19) 3231-4400', NULL, 'vendas@metalcamp.com.br', 1),
  (2001, 2001, 'ANA PAULA DE SOUZA', NULL, 'F', '98765432100', NULL, NULL, NULL, NULL, 4106902, NULL, '(41) 3311-2050', NULL, 'ana.souza@korvaalimentos.com.br', 1),
  (2002, 2002, 'BRUNO HENRIQUE LIMA', NULL, 'F', '11144477735', NULL, NULL, NULL, NULL, 4209102, NULL, '(47) 3422-5510', NULL, 'bruno.lima@korvalog.com.br', 1),
  (2003, 2003, 'CARLA MENDES', NULL, 'F', '22255588846', NULL, NULL, NULL, NULL, 4106902, NULL, '(41) 3311-2100', NULL, 'carla.mendes@korvaalimentos.com.br', 1),
  (2004, 2004, 'DIEGO ROCHA', NULL, 'F', '33366699957', NULL, NULL, NULL, NULL, 4106902, NULL, '(41) 3311-2150', NULL, 'diego.rocha@korvaalimentos.com.br', 1),
  (2005, 2005, 'ELISA PRADO', NULL, 'F', '44477700068', NULL, NULL, NULL, NULL, 4106902, NULL, '(41) 3311-2010', NULL, 'elisa.prado@korvaalimentos.com.br', 1)
ON CONFLICT DO NOTHING;

INSERT INTO korva_ven.relacionamento_entidade (id_entidade, codigo_tipo_entidade)
SELECT e.id_entidade, 3 FROM korva_ven.entidade e WHERE e.id_entidade BETWEEN 1001 AND 1020
ON CONFLICT DO NOTHING;
INSERT INTO korva_ven.relacionamento_entidade (id_entidade, codigo_tipo_entidade)
SELECT e.id_entidade, 7 FROM korva_ven.entidade e WHERE e.id_entidade BETWEEN 2001 AND 2005
ON CONFLICT DO NOTHING;
-- Rápido Sul is a supplier and also the carrier of the group; Atacadão do
-- Sul also buys from us.
INSERT INTO korva_ven.relacionamento_entidade (id_entidade, codigo_tipo_entidade) VALUES
  (1015, 4), (1013, 1)
ON CONFLICT DO NOTHING;

INSERT INTO korva_ven.transportadora (codigo_transportadora, id_entidade, razao_social, telefone, fax) VALUES
  (1, 1015, 'TRANSPORTES E COMÉRCIO RÁPIDO SUL LTDA', '(47) 3433-9900', '(47) 3433-9901')
ON CONFLICT DO NOTHING;
INSERT INTO korva_fin.cliente (codigo_cliente, id_entidade, razao_social, nome_fantazia, fone, fax, e_mail) VALUES
  (5001, 1013, 'DISTRIBUIDORA ATACADÃO DO SUL LTDA', 'ATACADÃO DO SUL', '(41) 3381-7700', NULL, 'vendas@atacadaodosul.com.br')
ON CONFLICT DO NOTHING;
INSERT INTO korva_fin.representante (codigo_representante, id_entidade, razao_social, nome_fantasia, fone, fax, e_mail) VALUES
  (301, 1017, 'JOSÉ CARLOS PEREIRA', NULL, '(41) 99911-2233', NULL, 'jcpereira.manutencao@gmail.com')
ON CONFLICT DO NOTHING;
INSERT INTO korva_ven.relacionamento_entidade (id_entidade, codigo_tipo_entidade) VALUES (1017, 2)
ON CONFLICT DO NOTHING;

-- E-mail addresses: purchasing ('CP') for every supplier, financial ('FI')
-- for some, personal for a few; the buyers' purchasing addresses are the
-- senders they may choose.
INSERT INTO korva_ven.entidade_email (id_entidade_email, id_entidade, tipo_mail, email)
SELECT 10000 + e.id_entidade, e.id_entidade, 'CP',
       'compras@' || split_part(e.e_mail, '@', 2)
  FROM korva_ven.entidade e
 WHERE e.id_entidade BETWEEN 1001 AND 1020 AND e.id_entidade <> 1017
ON CONFLICT DO NOTHING;
INSERT INTO korva_ven.entidade_email (id_entidade_email, id_entidade, tipo_mail, email) VALUES
  (11017, 1017, 'CP', 'jcpereira.manutencao@gmail.com'),
  (12001, 1001, 'CP', 'vendas@moinhoparana.com.br'),
  (12002, 1004, 'CP', 'marcos.vendas@plasticossul.com.br'),
  (12003, 1001, 'FI', 'financeiro@moinhoparana.com.br'),
  (12004, 1004, 'FI', 'financeiro@plasticossul.com.br'),
  (12005, 1006, 'FI', 'cobranca@rolcuritiba.com.br'),
  (12006, 1003, 'CO', 'comercial@oleopar.com.br'),
  (12007, 1005, 'PE', 'roberto@cartojoi.com.br'),
  (12008, 2001, 'CP', 'ana.souza@korvaalimentos.com.br'),
  (12009, 2002, 'CP', 'bruno.lima@korvalog.com.br'),
  (12010, 2001, 'PE', 'anapaula.souza@gmail.com')
ON CONFLICT DO NOTHING;

-- Suppliers 101-120: 118 and 120 are blocked, 119's entity is deactivated.
INSERT INTO korva_mat.fornecedor (codigo_fornecedor, id_entidade, razao_social, nome_fantasia, tipo_pessoa,
       cgc, inscricao_estadual, endereco, numero, bairro, codigo_cidade, cep, fone, fax, e_mail,
       nome_vendedor, situacao, forma_envio_cotacao)
SELECT e.id_entidade - 900, e.id_entidade, e.nome, e.fantasia, e.tipo_pessoa, e.cpf_cnpj,
       e.inscricao_estadual, e.endereco, e.numero, e.bairro, e.codigo_cidade, e.cep, e.fone, e.fax,
       e.e_mail,
       (ARRAY['MARCOS ANTÔNIO', 'JULIANA FERREIRA', 'PAULO ROBERTO', 'SANDRA REGINA', 'ROBERTO KLEIN',
              'FERNANDO ALVES', 'PATRÍCIA GOMES', 'LUCAS MÜLLER', 'RENATA COSTA', 'GUSTAVO RIBEIRO',
              'MARIANA LOPES', 'CLÁUDIO MARTINS', 'TATIANE SILVA', 'RICARDO NUNES', 'VANESSA SCHMIDT',
              'EDUARDO BARROS', NULL, 'SIMONE WEBER', 'ANDRÉ FONSECA', 'CAROLINA DIAS'])[(e.id_entidade - 1000)::int],
       CASE e.id_entidade WHEN 1018 THEN 'B' WHEN 1020 THEN 'B' WHEN 1019 THEN 'I' ELSE 'A' END,
       CASE WHEN e.id_entidade IN (1009, 1017) THEN 'F' ELSE 'E' END
  FROM korva_ven.entidade e
 WHERE e.id_entidade BETWEEN 1001 AND 1020
ON CONFLICT DO NOTHING;

-- How suppliers want to be paid.
INSERT INTO korva_fin.dados_pagamento_entidade (id_entidade, sequencial, forma_pagamento, forma_lancamento,
       codigo_banco, agencia, digito_agencia, conta, digito_conta, tipo_conta, tipo_chave, chave_pix,
       favorecido, cpf_cnpj, tipo_pessoa) VALUES
  (1001, 1, 'CRÉDITO EM CONTA', 'C', '341', '0123', '4', '45678', '9', 1, NULL, NULL, 'MOINHO PARANÁ INDÚSTRIA DE ALIMENTOS LTDA', '11222333000144', 'J'),
  (1001, 2, 'PIX', 'C', NULL, NULL, NULL, NULL, NULL, 3, '01', '11222333000144', 'MOINHO PARANÁ INDÚSTRIA DE ALIMENTOS LTDA', '11222333000144', 'J'),
  (1004, 1, 'BOLETO', 'B', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, 'PLÁSTICOS SUL EMBALAGENS LTDA', '44555666000177', 'J'),
  (1006, 1, 'CRÉDITO EM CONTA', 'C', '001', '3344', NULL, '10203', NULL, 1, NULL, NULL, 'ROLAMENTOS E TRANSMISSÕES CURITIBA LTDA', '66777888000199', 'J'),
  (1017, 1, 'PIX', 'C', NULL, NULL, NULL, NULL, NULL, 3, '03', 'jcpereira.manutencao@gmail.com', 'JOSÉ CARLOS PEREIRA', '12345678909', 'F')
ON CONFLICT DO NOTHING;

-- Employees; Ana and Bruno are the buyers, Carla and Diego request
-- materials, Elisa approves.
INSERT INTO korva_rh.funcionario (codigo_funcionario, nome, id_entidade, username, codigo_empresa,
       codigo_objeto_custo, permite_prorrogar_entr_venc, alterar_empenho_solicit_compra, ativo) VALUES
  (1, 'ANA PAULA DE SOUZA', 2001, 'ana_souza', 1, 100, 1, 1, 1),
  (2, 'BRUNO HENRIQUE LIMA', 2002, 'bruno_lima', 1, 400, 0, 0, 1),
  (3, 'CARLA MENDES', 2003, NULL, 1, 200, 0, 0, 1),
  (4, 'DIEGO ROCHA', 2004, NULL, 1, 300, 0, 0, 1),
  (5, 'ELISA PRADO', 2005, NULL, 1, 100, 0, 1, 1)
ON CONFLICT DO NOTHING;

INSERT INTO korva_ger.objeto_custo_funcionario (codigo_objeto_custo, codigo_funcionario) VALUES
  (200, 1), (300, 1), (500, 1),
  (200, 2),
  (500, 3),
  (200, 4)
ON CONFLICT DO NOTHING;

-- Companies each user works in.
INSERT INTO korva.usuario_empresa (usuario, codigo_empresa, padrao) VALUES
  ('ana_souza', 1, 1),
  ('ana_souza', 2, 0),
  ('bruno_lima', 1, 1)
ON CONFLICT DO NOTHING;

-- Maintenance service orders: two open, one closed.
INSERT INTO korva_man.ordem_servico (sequencial_ordem_servico, codigo_empresa, data_abertura,
       descricao_ordem_servico, data_pre_encerramento, data_encerramento) VALUES
  (5001, 1, DATE '2026-10-05', 'TROCA DE ROLAMENTOS DA EXTRUSORA 2', NULL, NULL),
  (5002, 1, DATE '2026-11-12', 'REVISÃO ELÉTRICA DO PAINEL DA LINHA DE ENVASE', NULL, NULL),
  (5003, 1, DATE '2026-06-20', 'MANUTENÇÃO PREVENTIVA DA CALDEIRA', DATE '2026-07-01', DATE '2026-07-03')
ON CONFLICT DO NOTHING;

-- Finance registers.
INSERT INTO korva_fin.especie_titulo (codigo_especie, descricao) VALUES
  ('DP', 'DUPLICATA'), ('NF', 'NOTA FISCAL'), ('BOL', 'BOLETO')
ON CONFLICT DO NOTHING;
INSERT INTO korva_fin.tipo_baixa (codigo_tipo_baixa, descricao) VALUES
  (1, 'PAGAMENTO'), (2, 'COMPENSAÇÃO DE CRÉDITO DE DEVOLUÇÃO')
ON CONFLICT DO NOTHING;
INSERT INTO korva_fin.parametros (codigo_empresa, pag_acrescimo1, pag_acrescimo2, pag_desconto1, pag_desconto2,
       pag_acrescimo1_multa, pag_acrescimo1_mora, pag_acrescimo2_outros,
       pag_desconto1_desconto_ate, pag_desconto1_desconto_diario, pag_desconto2_abatimento,
       pag_acrescimo1_permite_conta, pag_desconto1_permite_conta,
       pag_acrescimo1_permite_valor, pag_acrescimo2_permite_valor,
       pag_desconto1_permite_valor, pag_desconto2_permite_valor) VALUES
  (1, 16, 15, 17, 18, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1),
  (2, 16, 15, 17, 18, 1, 1, 1, 1, 1, 1, 0, 0, 1, 0, 1, 0)
ON CONFLICT DO NOTHING;
