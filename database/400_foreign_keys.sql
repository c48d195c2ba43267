-- Foreign keys between tables of different files. Each is added only when a
-- constraint of that name does not exist on the table yet.
SET client_min_messages = warning;
SET ROLE korva;

CREATE OR REPLACE FUNCTION pg_temp.adiciona_fk(p_tabela text, p_nome text, p_definicao text)
  RETURNS void
  LANGUAGE plpgsql
AS $$
BEGIN
  IF NOT EXISTS (SELECT 1
                   FROM pg_catalog.pg_constraint c
                  WHERE c.conrelid = p_tabela::regclass
                    AND c.conname = p_nome) THEN
    EXECUTE format('ALTER TABLE %s ADD CONSTRAINT %I %s', p_tabela, p_nome, p_definicao);
  END IF;
END
$$;

DO $$
BEGIN
  -- korva
  PERFORM pg_temp.adiciona_fk('korva.usuario_empresa', 'fk_usuario_empresa_empresa',
    'FOREIGN KEY (codigo_empresa) REFERENCES korva_fis.empresa (codigo_empresa) ON DELETE CASCADE');
  PERFORM pg_temp.adiciona_fk('korva.notificacao', 'fk_notificacao_empresa',
    'FOREIGN KEY (codigo_empresa) REFERENCES korva_fis.empresa (codigo_empresa)');

  -- korva_fis
  PERFORM pg_temp.adiciona_fk('korva_fis.empresa', 'fk_empresa_cidade',
    'FOREIGN KEY (codigo_cidade) REFERENCES korva_fin.cidade (codigo_cidade)');
  PERFORM pg_temp.adiciona_fk('korva_fis.conta_contabil_objeto_custo', 'fk_conta_contabil_objeto_custo_objeto',
    'FOREIGN KEY (codigo_objeto_custo) REFERENCES korva_ger.objeto_custo (codigo_objeto_custo) ON DELETE CASCADE');

  -- korva_ven
  PERFORM pg_temp.adiciona_fk('korva_ven.entidade', 'fk_entidade_cidade',
    'FOREIGN KEY (codigo_cidade) REFERENCES korva_fin.cidade (codigo_cidade)');

  -- korva_rh
  PERFORM pg_temp.adiciona_fk('korva_rh.funcionario', 'fk_funcionario_entidade',
    'FOREIGN KEY (id_entidade) REFERENCES korva_ven.entidade (id_entidade)');
  PERFORM pg_temp.adiciona_fk('korva_rh.funcionario', 'fk_funcionario_empresa',
    'FOREIGN KEY (codigo_empresa) REFERENCES korva_fis.empresa (codigo_empresa)');
  PERFORM pg_temp.adiciona_fk('korva_rh.funcionario', 'fk_funcionario_objeto_custo',
    'FOREIGN KEY (codigo_objeto_custo) REFERENCES korva_ger.objeto_custo (codigo_objeto_custo)');

  -- korva_ger
  PERFORM pg_temp.adiciona_fk('korva_ger.objeto_custo', 'fk_objeto_custo_empresa',
    'FOREIGN KEY (codigo_empresa) REFERENCES korva_fis.empresa (codigo_empresa)');
  PERFORM pg_temp.adiciona_fk('korva_ger.objeto_custo_funcionario', 'fk_objeto_custo_funcionario_funcionario',
    'FOREIGN KEY (codigo_funcionario) REFERENCES korva_rh.funcionario (codigo_funcionario) ON DELETE CASCADE');
  PERFORM pg_temp.adiciona_fk('korva_ger.alcada_wf', 'fk_alcada_wf_empresa',
    'FOREIGN KEY (codigo_empresa) REFERENCES korva_fis.empresa (codigo_empresa)');
  PERFORM pg_temp.adiciona_fk('korva_ger.alcada_wf_grupo', 'fk_alcada_wf_grupo_grupo',
    'FOREIGN KEY (codigo_familia, codigo_grupo) REFERENCES korva_mat.grupo (codigo_familia, codigo_grupo)');

  -- korva_fin
  PERFORM pg_temp.adiciona_fk('korva_fin.cliente', 'fk_cliente_entidade',
    'FOREIGN KEY (id_entidade) REFERENCES korva_ven.entidade (id_entidade)');
  PERFORM pg_temp.adiciona_fk('korva_fin.representante', 'fk_representante_entidade',
    'FOREIGN KEY (id_entidade) REFERENCES korva_ven.entidade (id_entidade)');
  PERFORM pg_temp.adiciona_fk('korva_fin.parametros', 'fk_parametros_empresa',
    'FOREIGN KEY (codigo_empresa) REFERENCES korva_fis.empresa (codigo_empresa)');
  PERFORM pg_temp.adiciona_fk('korva_fin.parametros', 'fk_parametros_acrescimo1',
    'FOREIGN KEY (pag_acrescimo1) REFERENCES korva_fis.conta_contabil (codigo_conta_contabil)');
  PERFORM pg_temp.adiciona_fk('korva_fin.parametros', 'fk_parametros_acrescimo2',
    'FOREIGN KEY (pag_acrescimo2) REFERENCES korva_fis.conta_contabil (codigo_conta_contabil)');
  PERFORM pg_temp.adiciona_fk('korva_fin.parametros', 'fk_parametros_desconto1',
    'FOREIGN KEY (pag_desconto1) REFERENCES korva_fis.conta_contabil (codigo_conta_contabil)');
  PERFORM pg_temp.adiciona_fk('korva_fin.parametros', 'fk_parametros_desconto2',
    'FOREIGN KEY (pag_desconto2) REFERENCES korva_fis.conta_contabil (codigo_conta_contabil)');
  PERFORM pg_temp.adiciona_fk('korva_fin.titulo_pagar', 'fk_titulo_pagar_empresa',
    'FOREIGN KEY (codigo_empresa) REFERENCES korva_fis.empresa (codigo_empresa)');
  PERFORM pg_temp.adiciona_fk('korva_fin.titulo_pagar', 'fk_titulo_pagar_empresa_local',
    'FOREIGN KEY (codigo_empresa_local) REFERENCES korva_fis.empresa (codigo_empresa)');
  PERFORM pg_temp.adiciona_fk('korva_fin.titulo_pagar', 'fk_titulo_pagar_fornecedor',
    'FOREIGN KEY (codigo_fornecedor) REFERENCES korva_mat.fornecedor (codigo_fornecedor)');
  PERFORM pg_temp.adiciona_fk('korva_fin.pagamento_fatura', 'fk_pagamento_fatura_conta_acrescimo1',
    'FOREIGN KEY (conta_acrescimo1) REFERENCES korva_fis.conta_contabil (codigo_conta_contabil)');
  PERFORM pg_temp.adiciona_fk('korva_fin.pagamento_fatura', 'fk_pagamento_fatura_conta_acrescimo2',
    'FOREIGN KEY (conta_acrescimo2) REFERENCES korva_fis.conta_contabil (codigo_conta_contabil)');
  PERFORM pg_temp.adiciona_fk('korva_fin.pagamento_fatura', 'fk_pagamento_fatura_conta_desconto1',
    'FOREIGN KEY (conta_desconto1) REFERENCES korva_fis.conta_contabil (codigo_conta_contabil)');
  PERFORM pg_temp.adiciona_fk('korva_fin.pagamento_fatura', 'fk_pagamento_fatura_conta_desconto2',
    'FOREIGN KEY (conta_desconto2) REFERENCES korva_fis.conta_contabil (codigo_conta_contabil)');
  PERFORM pg_temp.adiciona_fk('korva_fin.credito_pagar', 'fk_credito_pagar_fornecedor',
    'FOREIGN KEY (codigo_fornecedor) REFERENCES korva_mat.fornecedor (codigo_fornecedor)');
  PERFORM pg_temp.adiciona_fk('korva_fin.credito_pagar', 'fk_credito_pagar_nota_devolucao',
    'FOREIGN KEY (id_nota_devolucao) REFERENCES korva_mat.nota_devolucao (id_nota_devolucao)');
  PERFORM pg_temp.adiciona_fk('korva_fin.dados_pagamento_entidade', 'fk_dados_pagamento_entidade_entidade',
    'FOREIGN KEY (id_entidade) REFERENCES korva_ven.entidade (id_entidade) ON DELETE CASCADE');

  -- korva_man
  PERFORM pg_temp.adiciona_fk('korva_man.ordem_servico', 'fk_ordem_servico_empresa',
    'FOREIGN KEY (codigo_empresa) REFERENCES korva_fis.empresa (codigo_empresa)');

  -- korva_mat registers
  PERFORM pg_temp.adiciona_fk('korva_mat.grupo', 'fk_grupo_empenho',
    'FOREIGN KEY (codigo_empenho) REFERENCES korva_ger.empenho (codigo_empenho)');
  PERFORM pg_temp.adiciona_fk('korva_mat.grupo', 'fk_grupo_conta_contabil',
    'FOREIGN KEY (conta_contabil) REFERENCES korva_fis.conta_contabil (codigo_conta_contabil)');
  PERFORM pg_temp.adiciona_fk('korva_mat.almoxarifado', 'fk_almoxarifado_empresa',
    'FOREIGN KEY (codigo_empresa) REFERENCES korva_fis.empresa (codigo_empresa)');
  PERFORM pg_temp.adiciona_fk('korva_mat.almoxarifado', 'fk_almoxarifado_objeto_custo',
    'FOREIGN KEY (codigo_objeto_custo) REFERENCES korva_ger.objeto_custo (codigo_objeto_custo)');
  PERFORM pg_temp.adiciona_fk('korva_mat.fornecedor', 'fk_fornecedor_entidade',
    'FOREIGN KEY (id_entidade) REFERENCES korva_ven.entidade (id_entidade)');
  PERFORM pg_temp.adiciona_fk('korva_mat.fornecedor', 'fk_fornecedor_cidade',
    'FOREIGN KEY (codigo_cidade) REFERENCES korva_fin.cidade (codigo_cidade)');
  PERFORM pg_temp.adiciona_fk('korva_mat.grupo_objeto_empenho', 'fk_grupo_objeto_empenho_empenho',
    'FOREIGN KEY (codigo_empenho) REFERENCES korva_ger.empenho (codigo_empenho)');
  PERFORM pg_temp.adiciona_fk('korva_mat.grupo_objeto_empenho', 'fk_grupo_objeto_empenho_objeto',
    'FOREIGN KEY (codigo_objeto_custo) REFERENCES korva_ger.objeto_custo (codigo_objeto_custo)');
  PERFORM pg_temp.adiciona_fk('korva_mat.grupo_conta_contabil', 'fk_grupo_conta_contabil_empresa',
    'FOREIGN KEY (codigo_empresa) REFERENCES korva_fis.empresa (codigo_empresa)');
  PERFORM pg_temp.adiciona_fk('korva_mat.grupo_conta_contabil', 'fk_grupo_conta_contabil_conta',
    'FOREIGN KEY (conta_estoque) REFERENCES korva_fis.conta_contabil (codigo_conta_contabil)');
  PERFORM pg_temp.adiciona_fk('korva_mat.local_entrega', 'fk_local_entrega_empresa',
    'FOREIGN KEY (codigo_empresa) REFERENCES korva_fis.empresa (codigo_empresa)');
  PERFORM pg_temp.adiciona_fk('korva_mat.local_entrega', 'fk_local_entrega_cidade',
    'FOREIGN KEY (codigo_cidade) REFERENCES korva_fin.cidade (codigo_cidade)');
  PERFORM pg_temp.adiciona_fk('korva_mat.parametro_materiais', 'fk_parametro_materiais_empresa',
    'FOREIGN KEY (codigo_empresa) REFERENCES korva_fis.empresa (codigo_empresa)');
  PERFORM pg_temp.adiciona_fk('korva_mat.parametro_materiais', 'fk_parametro_materiais_texto_cotacao',
    'FOREIGN KEY (id_auto_texto_cotacao) REFERENCES korva.auto_texto (id_auto_texto)');
  PERFORM pg_temp.adiciona_fk('korva_mat.parametro_materiais', 'fk_parametro_materiais_texto_ordem',
    'FOREIGN KEY (id_auto_texto_ordem_compra) REFERENCES korva.auto_texto (id_auto_texto)');
  PERFORM pg_temp.adiciona_fk('korva_mat.parametro_materiais', 'fk_parametro_materiais_texto_web',
    'FOREIGN KEY (id_auto_texto_processo_web) REFERENCES korva.auto_texto (id_auto_texto)');
  PERFORM pg_temp.adiciona_fk('korva_mat.condicoes_compra', 'fk_condicoes_compra_empresa',
    'FOREIGN KEY (codigo_empresa) REFERENCES korva_fis.empresa (codigo_empresa)');
  PERFORM pg_temp.adiciona_fk('korva_mat.alcada', 'fk_alcada_empresa',
    'FOREIGN KEY (codigo_empresa) REFERENCES korva_fis.empresa (codigo_empresa)');
  PERFORM pg_temp.adiciona_fk('korva_mat.alcada_especial', 'fk_alcada_especial_empresa',
    'FOREIGN KEY (codigo_empresa) REFERENCES korva_fis.empresa (codigo_empresa)');
  PERFORM pg_temp.adiciona_fk('korva_mat.contrato_fornecedor', 'fk_contrato_fornecedor_empresa',
    'FOREIGN KEY (codigo_empresa) REFERENCES korva_fis.empresa (codigo_empresa)');

  -- korva_mat requests
  PERFORM pg_temp.adiciona_fk('korva_mat.solicitacao_lote', 'fk_solicitacao_lote_empresa',
    'FOREIGN KEY (codigo_empresa) REFERENCES korva_fis.empresa (codigo_empresa)');
  PERFORM pg_temp.adiciona_fk('korva_mat.solicitacao_compra', 'fk_solicitacao_compra_empresa',
    'FOREIGN KEY (codigo_empresa) REFERENCES korva_fis.empresa (codigo_empresa)');
  PERFORM pg_temp.adiciona_fk('korva_mat.solicitacao_compra', 'fk_solicitacao_compra_funcionario',
    'FOREIGN KEY (codigo_funcionario) REFERENCES korva_rh.funcionario (codigo_funcionario)');
  PERFORM pg_temp.adiciona_fk('korva_mat.solicitacao_compra', 'fk_solicitacao_compra_objeto_custo',
    'FOREIGN KEY (codigo_objeto_custo) REFERENCES korva_ger.objeto_custo (codigo_objeto_custo)');
  PERFORM pg_temp.adiciona_fk('korva_mat.solicitacao_compra', 'fk_solicitacao_compra_objeto_orcamento',
    'FOREIGN KEY (codigo_objeto_custo_orcamento) REFERENCES korva_ger.objeto_custo (codigo_objeto_custo)');
  PERFORM pg_temp.adiciona_fk('korva_mat.solicitacao_compra', 'fk_solicitacao_compra_empenho',
    'FOREIGN KEY (codigo_empenho) REFERENCES korva_ger.empenho (codigo_empenho)');
  PERFORM pg_temp.adiciona_fk('korva_mat.solicitacao_compra', 'fk_solicitacao_compra_ordem_servico',
    'FOREIGN KEY (sequencial_ordem_servico) REFERENCES korva_man.ordem_servico (sequencial_ordem_servico)');
  PERFORM pg_temp.adiciona_fk('korva_mat.solicitacao_compra', 'fk_solicitacao_compra_processo',
    'FOREIGN KEY (ano_processo, numero_processo) REFERENCES korva_mat.processo_compra (ano_processo, numero_processo)');
  PERFORM pg_temp.adiciona_fk('korva_mat.solicitacao_compra', 'fk_solicitacao_compra_item_compra',
    'FOREIGN KEY (id_item_compra) REFERENCES korva_mat.item_compra (id_item_compra) ON DELETE SET NULL');

  -- korva_mat quotations and orders
  PERFORM pg_temp.adiciona_fk('korva_mat.processo_compra', 'fk_processo_compra_empresa',
    'FOREIGN KEY (codigo_empresa) REFERENCES korva_fis.empresa (codigo_empresa)');
  PERFORM pg_temp.adiciona_fk('korva_mat.cotacao_compra_fornecedor', 'fk_cotacao_compra_fornecedor_moeda',
    'FOREIGN KEY (codigo_moeda) REFERENCES korva_fin.indice (codigo_indice)');
  PERFORM pg_temp.adiciona_fk('korva_mat.ordem_compra', 'fk_ordem_compra_empresa',
    'FOREIGN KEY (codigo_empresa) REFERENCES korva_fis.empresa (codigo_empresa)');
  PERFORM pg_temp.adiciona_fk('korva_mat.ordem_compra', 'fk_ordem_compra_indice',
    'FOREIGN KEY (codigo_indice) REFERENCES korva_fin.indice (codigo_indice)');
  PERFORM pg_temp.adiciona_fk('korva_mat.nota_entrada', 'fk_nota_entrada_empresa',
    'FOREIGN KEY (codigo_empresa) REFERENCES korva_fis.empresa (codigo_empresa)');
  PERFORM pg_temp.adiciona_fk('korva_mat.item_entrada', 'fk_item_entrada_almoxarifado',
    'FOREIGN KEY (codigo_almoxarifado) REFERENCES korva_mat.almoxarifado (codigo_almoxarifado)');
  PERFORM pg_temp.adiciona_fk('korva_mat.nota_saida', 'fk_nota_saida_empresa',
    'FOREIGN KEY (codigo_empresa) REFERENCES korva_fis.empresa (codigo_empresa)');
  PERFORM pg_temp.adiciona_fk('korva_mat.nota_saida', 'fk_nota_saida_indice',
    'FOREIGN KEY (codigo_indice) REFERENCES korva_fin.indice (codigo_indice)');
  PERFORM pg_temp.adiciona_fk('korva_mat.nota_saida', 'fk_nota_saida_fornecedor',
    'FOREIGN KEY (codigo_fornecedor) REFERENCES korva_mat.fornecedor (codigo_fornecedor)');
END
$$;
