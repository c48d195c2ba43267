-- Indexes of foreign keys. Deleting a parent row looks its children up by
-- the key, and the windows join parents to children (a supplier's orders, an
-- order's receipts and approvals): each foreign key leads an index of its own
-- table, unless a key or an index of the table's own file already does.
SET client_min_messages = warning;
SET ROLE korva;

-- korva
CREATE INDEX IF NOT EXISTS ix_auto_texto_processo ON korva.auto_texto (id_processo_notificacao);
CREATE INDEX IF NOT EXISTS ix_direito_programa_programa ON korva.direito_programa (codigo_programa);
CREATE INDEX IF NOT EXISTS ix_notificacao_empresa ON korva.notificacao (codigo_empresa);
CREATE INDEX IF NOT EXISTS ix_notificacao_processo ON korva.notificacao (id_processo_notificacao);
CREATE INDEX IF NOT EXISTS ix_usuario_empresa_empresa ON korva.usuario_empresa (codigo_empresa);

-- korva_fin
CREATE INDEX IF NOT EXISTS ix_cliente_entidade ON korva_fin.cliente (id_entidade);
CREATE INDEX IF NOT EXISTS ix_credito_pagar_nota_devolucao
  ON korva_fin.credito_pagar (id_nota_devolucao);
CREATE INDEX IF NOT EXISTS ix_credito_pagar_tipo_baixa
  ON korva_fin.credito_pagar (codigo_tipo_baixa);
CREATE INDEX IF NOT EXISTS ix_pagamento_fatura_conta_acrescimo1
  ON korva_fin.pagamento_fatura (conta_acrescimo1);
CREATE INDEX IF NOT EXISTS ix_pagamento_fatura_conta_acrescimo2
  ON korva_fin.pagamento_fatura (conta_acrescimo2);
CREATE INDEX IF NOT EXISTS ix_pagamento_fatura_conta_desconto1
  ON korva_fin.pagamento_fatura (conta_desconto1);
CREATE INDEX IF NOT EXISTS ix_pagamento_fatura_conta_desconto2
  ON korva_fin.pagamento_fatura (conta_desconto2);
CREATE INDEX IF NOT EXISTS ix_pagamento_fatura_tipo_baixa
  ON korva_fin.pagamento_fatura (codigo_tipo_baixa);
CREATE INDEX IF NOT EXISTS ix_parametros_acrescimo1 ON korva_fin.parametros (pag_acrescimo1);
CREATE INDEX IF NOT EXISTS ix_parametros_acrescimo2 ON korva_fin.parametros (pag_acrescimo2);
CREATE INDEX IF NOT EXISTS ix_parametros_desconto1 ON korva_fin.parametros (pag_desconto1);
CREATE INDEX IF NOT EXISTS ix_parametros_desconto2 ON korva_fin.parametros (pag_desconto2);
CREATE INDEX IF NOT EXISTS ix_representante_entidade ON korva_fin.representante (id_entidade);
CREATE INDEX IF NOT EXISTS ix_titulo_pagar_empresa_local
  ON korva_fin.titulo_pagar (codigo_empresa_local);
CREATE INDEX IF NOT EXISTS ix_titulo_pagar_empresa ON korva_fin.titulo_pagar (codigo_empresa);
CREATE INDEX IF NOT EXISTS ix_titulo_pagar_especie ON korva_fin.titulo_pagar (codigo_especie);
CREATE INDEX IF NOT EXISTS ix_titulo_pagar_indice ON korva_fin.titulo_pagar (codigo_indice);

-- korva_fis
CREATE INDEX IF NOT EXISTS ix_conta_contabil_objeto_custo_objeto
  ON korva_fis.conta_contabil_objeto_custo (codigo_objeto_custo);
CREATE INDEX IF NOT EXISTS ix_empresa_cidade ON korva_fis.empresa (codigo_cidade);
CREATE INDEX IF NOT EXISTS ix_filial_empresa_filial ON korva_fis.filial (codigo_empresa_filial);

-- korva_ger
CREATE INDEX IF NOT EXISTS ix_alcada_wf_custo_valor_custo
  ON korva_ger.alcada_wf_custo_valor (id_alcada_wf_custo);
CREATE INDEX IF NOT EXISTS ix_alcada_wf_custo_alcada ON korva_ger.alcada_wf_custo (id_alcada_wf);
CREATE INDEX IF NOT EXISTS ix_alcada_wf_custo_objeto
  ON korva_ger.alcada_wf_custo (codigo_objeto_custo);
CREATE INDEX IF NOT EXISTS ix_alcada_wf_grupo_valor_grupo
  ON korva_ger.alcada_wf_grupo_valor (id_alcada_wf_grupo);
CREATE INDEX IF NOT EXISTS ix_alcada_wf_grupo_alcada ON korva_ger.alcada_wf_grupo (id_alcada_wf);
CREATE INDEX IF NOT EXISTS ix_alcada_wf_grupo_grupo
  ON korva_ger.alcada_wf_grupo (codigo_familia, codigo_grupo);
CREATE INDEX IF NOT EXISTS ix_alcada_wf_empresa ON korva_ger.alcada_wf (codigo_empresa);
CREATE INDEX IF NOT EXISTS ix_empenho_grupo ON korva_ger.empenho (codigo_grupo_empenho);
CREATE INDEX IF NOT EXISTS ix_objeto_custo_funcionario_funcionario
  ON korva_ger.objeto_custo_funcionario (codigo_funcionario);
CREATE INDEX IF NOT EXISTS ix_objeto_custo_empresa ON korva_ger.objeto_custo (codigo_empresa);

-- korva_man
CREATE INDEX IF NOT EXISTS ix_ordem_servico_empresa ON korva_man.ordem_servico (codigo_empresa);

-- korva_mat
CREATE INDEX IF NOT EXISTS ix_alcada_especial_empresa ON korva_mat.alcada_especial (codigo_empresa);
CREATE INDEX IF NOT EXISTS ix_alcada_especial_grupo
  ON korva_mat.alcada_especial (codigo_familia, codigo_grupo);
CREATE INDEX IF NOT EXISTS ix_alcada_empresa ON korva_mat.alcada (codigo_empresa);
CREATE INDEX IF NOT EXISTS ix_almoxarifado_empresa ON korva_mat.almoxarifado (codigo_empresa);
CREATE INDEX IF NOT EXISTS ix_almoxarifado_objeto_custo
  ON korva_mat.almoxarifado (codigo_objeto_custo);
CREATE INDEX IF NOT EXISTS ix_aprovacao_ordem_compra_ordem
  ON korva_mat.aprovacao_ordem_compra (ano_ordem_compra, numero_ordem_compra);
CREATE INDEX IF NOT EXISTS ix_brc_homolog_fornec_material_tipo
  ON korva_mat.brc_homolog_fornec_material (id_tipo_material_brc);
CREATE INDEX IF NOT EXISTS ix_brc_homolog_fornecedor_fornecedor
  ON korva_mat.brc_homolog_fornecedor (codigo_fornecedor);
CREATE INDEX IF NOT EXISTS ix_condicao_pagamento_compra_item_forma
  ON korva_mat.condicao_pagamento_compra_item (codigo_forma_pagamento);
CREATE INDEX IF NOT EXISTS ix_condicao_pagamento_compra_fornecedor
  ON korva_mat.condicao_pagamento_compra (codigo_fornecedor);
CREATE INDEX IF NOT EXISTS ix_contrato_fornecedor_condicao
  ON korva_mat.contrato_fornecedor (id_condicao_pagamento_compra);
CREATE INDEX IF NOT EXISTS ix_contrato_fornecedor_empresa
  ON korva_mat.contrato_fornecedor (codigo_empresa);
CREATE INDEX IF NOT EXISTS ix_contrato_fornecedor_fornecedor
  ON korva_mat.contrato_fornecedor (codigo_fornecedor);
CREATE INDEX IF NOT EXISTS ix_contrato_fornecedor_local
  ON korva_mat.contrato_fornecedor (sequencial_local_entrega);
CREATE INDEX IF NOT EXISTS ix_conversao_unidade_unidade
  ON korva_mat.conversao_unidade (unidade_medida_conversao);
-- The quotation's rows name their parents by keys that carry the company:
-- a change of a process's company looks them up by the whole key.
CREATE INDEX IF NOT EXISTS ix_cotacao_compra_processo_empresa
  ON korva_mat.cotacao_compra (ano_processo, numero_processo, codigo_empresa);
CREATE INDEX IF NOT EXISTS ix_cotacao_compra_fornecedor_cotacao_empresa
  ON korva_mat.cotacao_compra_fornecedor (id_cotacao_compra, codigo_empresa);
CREATE INDEX IF NOT EXISTS ix_cotacao_compra_material_fornecedor_empresa
  ON korva_mat.cotacao_compra_material (id_cotacao_compra_fornecedor, codigo_empresa);
CREATE INDEX IF NOT EXISTS ix_cotacao_compra_forma_pagar_condicao
  ON korva_mat.cotacao_compra_forma_pagar (id_condicao_pagamento_compra);
CREATE INDEX IF NOT EXISTS ix_cotacao_compra_fornecedor_condicao
  ON korva_mat.cotacao_compra_fornecedor (id_condicao_pagamento_compra);
CREATE INDEX IF NOT EXISTS ix_cotacao_compra_fornecedor_local
  ON korva_mat.cotacao_compra_fornecedor (sequencial_local_entrega);
CREATE INDEX IF NOT EXISTS ix_cotacao_compra_fornecedor_moeda
  ON korva_mat.cotacao_compra_fornecedor (codigo_moeda);
CREATE INDEX IF NOT EXISTS ix_cotacao_compra_material_contrato
  ON korva_mat.cotacao_compra_material (id_contrato_fornecedor_item)
  WHERE id_contrato_fornecedor_item IS NOT NULL;
CREATE INDEX IF NOT EXISTS ix_cotacao_compra_material_unidade
  ON korva_mat.cotacao_compra_material (codigo_unidade_medida);
CREATE INDEX IF NOT EXISTS ix_endereco_almoxarifado_almoxarifado
  ON korva_mat.endereco_almoxarifado (codigo_almoxarifado);
CREATE INDEX IF NOT EXISTS ix_estoque_endereco ON korva_mat.estoque (id_endereco_almoxarifado);
CREATE INDEX IF NOT EXISTS ix_fornecedor_cidade ON korva_mat.fornecedor (codigo_cidade);
CREATE INDEX IF NOT EXISTS ix_grupo_conta_contabil_conta
  ON korva_mat.grupo_conta_contabil (conta_estoque);
CREATE INDEX IF NOT EXISTS ix_grupo_conta_contabil_empresa
  ON korva_mat.grupo_conta_contabil (codigo_empresa);
CREATE INDEX IF NOT EXISTS ix_grupo_fornecedor_grupo
  ON korva_mat.grupo_fornecedor (codigo_familia, codigo_grupo);
CREATE INDEX IF NOT EXISTS ix_grupo_objeto_empenho_empenho
  ON korva_mat.grupo_objeto_empenho (codigo_empenho);
CREATE INDEX IF NOT EXISTS ix_grupo_objeto_empenho_objeto
  ON korva_mat.grupo_objeto_empenho (codigo_objeto_custo);
CREATE INDEX IF NOT EXISTS ix_grupo_usuario_grupo
  ON korva_mat.grupo_usuario (codigo_familia, codigo_grupo);
CREATE INDEX IF NOT EXISTS ix_grupo_conta_contabil ON korva_mat.grupo (conta_contabil);
CREATE INDEX IF NOT EXISTS ix_grupo_empenho ON korva_mat.grupo (codigo_empenho);
CREATE INDEX IF NOT EXISTS ix_item_entrada_almoxarifado
  ON korva_mat.item_entrada (codigo_almoxarifado);
CREATE INDEX IF NOT EXISTS ix_item_entrada_item_compra ON korva_mat.item_entrada (id_item_compra);
CREATE INDEX IF NOT EXISTS ix_item_entrada_ordem
  ON korva_mat.item_entrada (ano_ordem_compra, numero_ordem_compra);
CREATE INDEX IF NOT EXISTS ix_local_entrega_cidade ON korva_mat.local_entrega (codigo_cidade);
CREATE INDEX IF NOT EXISTS ix_local_entrega_empresa ON korva_mat.local_entrega (codigo_empresa);
CREATE INDEX IF NOT EXISTS ix_material_fornecedor_fornecedor
  ON korva_mat.material_fornecedor (codigo_fornecedor);
CREATE INDEX IF NOT EXISTS ix_material_almoxarifado ON korva_mat.material (codigo_almoxarifado);
CREATE INDEX IF NOT EXISTS ix_material_brc_tipo ON korva_mat.material (id_tipo_material_brc);
CREATE INDEX IF NOT EXISTS ix_material_identificacao ON korva_mat.material (codigo_identificacao);
CREATE INDEX IF NOT EXISTS ix_material_unidade ON korva_mat.material (codigo_unidade_medida);
CREATE INDEX IF NOT EXISTS ix_nota_devolucao_fornecedor
  ON korva_mat.nota_devolucao (codigo_fornecedor);
CREATE INDEX IF NOT EXISTS ix_nota_devolucao_nota_entrada
  ON korva_mat.nota_devolucao (sequencial_nota_entrada);
CREATE INDEX IF NOT EXISTS ix_nota_devolucao_nota_saida
  ON korva_mat.nota_devolucao (sequencial_nota_saida);
CREATE INDEX IF NOT EXISTS ix_nota_entrada_empresa ON korva_mat.nota_entrada (codigo_empresa);
CREATE INDEX IF NOT EXISTS ix_nota_saida_empresa ON korva_mat.nota_saida (codigo_empresa);
CREATE INDEX IF NOT EXISTS ix_nota_saida_fornecedor ON korva_mat.nota_saida (codigo_fornecedor);
CREATE INDEX IF NOT EXISTS ix_nota_saida_indice ON korva_mat.nota_saida (codigo_indice);
CREATE INDEX IF NOT EXISTS ix_ordem_compra_entregue_nota
  ON korva_mat.ordem_compra_entregue (sequencial_nota_entrada);
CREATE INDEX IF NOT EXISTS ix_ordem_compra_condicao
  ON korva_mat.ordem_compra (id_condicao_pagamento_compra);
CREATE INDEX IF NOT EXISTS ix_ordem_compra_empresa ON korva_mat.ordem_compra (codigo_empresa);
CREATE INDEX IF NOT EXISTS ix_ordem_compra_fornecedor ON korva_mat.ordem_compra (codigo_fornecedor);
CREATE INDEX IF NOT EXISTS ix_ordem_compra_indice ON korva_mat.ordem_compra (codigo_indice);
CREATE INDEX IF NOT EXISTS ix_ordem_compra_local
  ON korva_mat.ordem_compra (sequencial_local_entrega);
CREATE INDEX IF NOT EXISTS ix_pagamento_compra_forma
  ON korva_mat.pagamento_compra (codigo_forma_pagamento);
CREATE INDEX IF NOT EXISTS ix_pagamento_compra_fornecedor
  ON korva_mat.pagamento_compra (codigo_fornecedor);
CREATE INDEX IF NOT EXISTS ix_parametro_cotacao_participante_parametro
  ON korva_mat.parametro_cotacao_participante (id_parametro_materiais);
CREATE INDEX IF NOT EXISTS ix_parametro_materiais_texto_cotacao
  ON korva_mat.parametro_materiais (id_auto_texto_cotacao);
CREATE INDEX IF NOT EXISTS ix_parametro_materiais_texto_ordem
  ON korva_mat.parametro_materiais (id_auto_texto_ordem_compra);
CREATE INDEX IF NOT EXISTS ix_parametro_materiais_texto_web
  ON korva_mat.parametro_materiais (id_auto_texto_processo_web);
CREATE INDEX IF NOT EXISTS ix_processo_compra_local
  ON korva_mat.processo_compra (sequencial_local_entrega);
CREATE INDEX IF NOT EXISTS ix_solicitacao_compra_almoxarifado
  ON korva_mat.solicitacao_compra (codigo_almoxarifado);
CREATE INDEX IF NOT EXISTS ix_solicitacao_compra_empenho
  ON korva_mat.solicitacao_compra (codigo_empenho);
CREATE INDEX IF NOT EXISTS ix_solicitacao_compra_empresa
  ON korva_mat.solicitacao_compra (codigo_empresa);
CREATE INDEX IF NOT EXISTS ix_solicitacao_compra_funcionario
  ON korva_mat.solicitacao_compra (codigo_funcionario);
CREATE INDEX IF NOT EXISTS ix_solicitacao_compra_item_compra
  ON korva_mat.solicitacao_compra (id_item_compra);
CREATE INDEX IF NOT EXISTS ix_solicitacao_compra_objeto_custo
  ON korva_mat.solicitacao_compra (codigo_objeto_custo);
CREATE INDEX IF NOT EXISTS ix_solicitacao_compra_objeto_orcamento
  ON korva_mat.solicitacao_compra (codigo_objeto_custo_orcamento);
CREATE INDEX IF NOT EXISTS ix_solicitacao_compra_ordem_servico
  ON korva_mat.solicitacao_compra (sequencial_ordem_servico);
CREATE INDEX IF NOT EXISTS ix_solicitacao_compra_unidade
  ON korva_mat.solicitacao_compra (codigo_unidade_medida);
CREATE INDEX IF NOT EXISTS ix_solicitacao_lote_empresa
  ON korva_mat.solicitacao_lote (codigo_empresa);

-- korva_rh
CREATE INDEX IF NOT EXISTS ix_funcionario_empresa ON korva_rh.funcionario (codigo_empresa);
CREATE INDEX IF NOT EXISTS ix_funcionario_objeto_custo
  ON korva_rh.funcionario (codigo_objeto_custo);

-- korva_ven
CREATE INDEX IF NOT EXISTS ix_entidade_cidade ON korva_ven.entidade (codigo_cidade);
CREATE INDEX IF NOT EXISTS ix_relacionamento_entidade_tipo
  ON korva_ven.relacionamento_entidade (codigo_tipo_entidade);
CREATE INDEX IF NOT EXISTS ix_transportadora_entidade ON korva_ven.transportadora (id_entidade);
