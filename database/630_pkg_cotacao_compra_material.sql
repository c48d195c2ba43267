-- Items and participants of a quotation: currency rates, purchase units and
-- their factors, the item rows each participant gets, the creation of a
-- participant with its defaults, and the change log of the offers.
SET client_min_messages = warning;
SET ROLE korva;

-- ---------------------------------------------------------------------------
-- Currencies and units
-- ---------------------------------------------------------------------------

-- Rate of a currency on a date: how many units of the national currency one
-- unit of it is worth, taken from the latest day on or before the date. The
-- national currency (korva.config_korva.moeda_nacional, 1 when not set) is
-- worth 1. A currency without a rate up to that date is an error that names
-- it and the date: a missing rate must never turn a price into 0 or null,
-- which would make it the lowest offer.
CREATE OR REPLACE FUNCTION korva_fin.valor_indice(p_codigo_indice numeric, p_data date)
  RETURNS numeric
  LANGUAGE plpgsql STABLE
AS $$
DECLARE
  v_valor numeric;
BEGIN
  IF p_codigo_indice IS NULL THEN
    RAISE EXCEPTION 'Moeda não informada para a conversão de valores.' USING ERRCODE = 'KC005';
  END IF;
  IF p_codigo_indice = coalesce((SELECT k.moeda_nacional FROM korva.config_korva k LIMIT 1), 1) THEN
    RETURN 1;
  END IF;
  IF p_data IS NULL THEN
    RAISE EXCEPTION 'Data não informada para a cotação da moeda %.', p_codigo_indice USING ERRCODE = 'KC005';
  END IF;
  SELECT ci.valor INTO v_valor
    FROM korva_fin.cotacao_indice ci
   WHERE ci.codigo_indice = p_codigo_indice AND ci.data <= p_data
   ORDER BY ci.data DESC
   LIMIT 1;
  IF v_valor IS NULL THEN
    RAISE EXCEPTION 'Não há cotação da moeda % - % em % nem em data anterior. Cadastre a cotação da moeda para '
                    'comparar os valores.',
                    p_codigo_indice,
                    coalesce((SELECT i.descricao FROM korva_fin.indice i WHERE i.codigo_indice = p_codigo_indice),
                             'não cadastrada'),
                    to_char(p_data, 'DD/MM/YYYY')
      USING ERRCODE = 'KC004', DETAIL = 'moeda_sem_indice';
  END IF;
  RETURN v_valor;
END
$$;

-- How many units of the material's request unit one unit of the given unit
-- holds (1 = the request unit itself). The request unit is the material's
-- default unit (korva_mat.conversao_unidade.unidade_default = 1), else its
-- stock unit; each unit's factor counts stock units. A quantity q in unit a
-- is q * f(a) / f(b) in unit b. An item without a unit counts in the
-- request unit; a unit the material is not bought in is an error.
CREATE OR REPLACE FUNCTION korva_mat.f_fator_conversao_compra(p_codigo_material numeric, p_unidade varchar)
  RETURNS numeric
  LANGUAGE plpgsql STABLE
AS $$
DECLARE
  v_estoque     varchar;
  v_fator       numeric;
  v_fator_padrao numeric;
BEGIN
  SELECT m.codigo_unidade_medida INTO v_estoque FROM korva_mat.material m WHERE m.codigo_material = p_codigo_material;
  IF NOT FOUND THEN
    RAISE EXCEPTION 'Material % não cadastrado.', p_codigo_material USING ERRCODE = 'KC005';
  END IF;
  IF p_unidade IS NULL THEN
    RETURN 1;
  END IF;
  SELECT c.fator_conversao INTO v_fator
    FROM korva_mat.conversao_unidade c
   WHERE c.codigo_material = p_codigo_material AND c.unidade_medida_conversao = p_unidade;
  IF v_fator IS NULL AND p_unidade = v_estoque THEN
    v_fator := 1;
  END IF;
  IF v_fator IS NULL THEN
    RAISE EXCEPTION 'A unidade de medida % não está cadastrada para o material %.', p_unidade, p_codigo_material
      USING ERRCODE = 'KC002', DETAIL = 'unidade_nao_cadastrada';
  END IF;
  SELECT c.fator_conversao INTO v_fator_padrao
    FROM korva_mat.conversao_unidade c
   WHERE c.codigo_material = p_codigo_material AND c.unidade_default = 1;
  RETURN round(v_fator / coalesce(v_fator_padrao, 1), 10);
END
$$;

-- The purchase unit of an item in a quotation: the unit its item rows carry
-- (the first participant's that has one), else the unit of the first
-- request of the process for the material, else the unit given (a request
-- line's), else the material's request unit. Every request line of an item
-- thus gets the same unit, also before the item has rows.
CREATE OR REPLACE FUNCTION pkg_cotacao_compra_material.retorna_unidade_cotacao(
    p_id_cotacao_compra numeric, p_codigo_material numeric, p_codigo_unidade_medida varchar DEFAULT NULL)
  RETURNS varchar
  LANGUAGE sql STABLE
AS $$
  SELECT coalesce(
    (SELECT cm.codigo_unidade_medida
       FROM korva_mat.cotacao_compra_fornecedor cf
       JOIN korva_mat.cotacao_compra_material cm ON cm.id_cotacao_compra_fornecedor = cf.id_cotacao_compra_fornecedor
      WHERE cf.id_cotacao_compra = p_id_cotacao_compra
        AND cm.codigo_material = p_codigo_material
        AND cm.codigo_unidade_medida IS NOT NULL
      ORDER BY cf.ordem
      LIMIT 1),
    (SELECT s.codigo_unidade_medida
       FROM korva_mat.cotacao_compra c
       JOIN korva_mat.solicitacao_compra s
         ON s.ano_processo = c.ano_processo AND s.numero_processo = c.numero_processo
      WHERE c.id_cotacao_compra = p_id_cotacao_compra
        AND s.codigo_material = p_codigo_material
        AND s.codigo_unidade_medida IS NOT NULL
      ORDER BY s.ano_solicitacao, s.numero_solicitacao
      LIMIT 1),
    p_codigo_unidade_medida,
    (SELECT c.unidade_medida_conversao FROM korva_mat.conversao_unidade c
      WHERE c.codigo_material = p_codigo_material AND c.unidade_default = 1),
    (SELECT m.codigo_unidade_medida FROM korva_mat.material m WHERE m.codigo_material = p_codigo_material))::varchar
$$;

-- What the requests bound to the quotation's process ask of a material,
-- in the given unit (the item's purchase unit when none is given), rounded
-- to the quantity's 4 decimals. 0 when no request asks for it.
CREATE OR REPLACE FUNCTION pkg_cotacao_compra_material.quantidade_solicitada(
    p_id_cotacao_compra numeric, p_codigo_material numeric, p_unidade varchar DEFAULT NULL)
  RETURNS numeric
  LANGUAGE sql STABLE
AS $$
  SELECT coalesce(round(sum(s.quantidade * korva_mat.f_fator_conversao_compra(s.codigo_material, s.codigo_unidade_medida))
                        / korva_mat.f_fator_conversao_compra(p_codigo_material,
                            coalesce(p_unidade, pkg_cotacao_compra_material.retorna_unidade_cotacao(
                                                  p_id_cotacao_compra, p_codigo_material))), 4), 0)
    FROM korva_mat.cotacao_compra c
    JOIN korva_mat.solicitacao_compra s
      ON s.ano_processo = c.ano_processo AND s.numero_processo = c.numero_processo
   WHERE c.id_cotacao_compra = p_id_cotacao_compra
     AND s.codigo_material = p_codigo_material
$$;

-- Total of an offer for an item: the taxes (IPI and ICMS as percentages of
-- quantity times unit price when the tax type is 'P', else as values), plus
-- quantity times unit price, plus tax substitution, less the item discount,
-- plus the item surcharge. Not rounded: the price grid computes it the same
-- way, and the item row keeps 4 decimals.
CREATE OR REPLACE FUNCTION pkg_cotacao_compra_material.total_item(
    p_quantidade_compra numeric, p_valor_unitario numeric, p_tipo_imposto varchar, p_valor_imposto numeric,
    p_percentual_icms numeric, p_valor_icms_st numeric, p_valor_desconto numeric, p_valor_acrescimo numeric)
  RETURNS numeric
  LANGUAGE sql IMMUTABLE PARALLEL SAFE
AS $$
  SELECT CASE WHEN p_tipo_imposto = 'P'
              THEN coalesce(p_quantidade_compra, 0) * coalesce(p_valor_unitario, 0)
                   * ((coalesce(p_valor_imposto, 0) + coalesce(p_percentual_icms, 0)) / 100)
              ELSE coalesce(p_valor_imposto, 0) + coalesce(p_percentual_icms, 0) END
         + coalesce(p_quantidade_compra, 0) * coalesce(p_valor_unitario, 0)
         + coalesce(p_valor_icms_st, 0) - coalesce(p_valor_desconto, 0) + coalesce(p_valor_acrescimo, 0)
$$;

-- An item total as the desk compares it: when the quotation compares
-- converted totals, times the currency's rate rounded to cents (null without
-- a rate); otherwise as it is. The price grid and the winner rule both use it.
CREATE OR REPLACE FUNCTION pkg_cotacao_compra_material.total_convertido(p_total numeric, p_indice numeric,
                                                                        p_converter boolean)
  RETURNS numeric
  LANGUAGE sql IMMUTABLE PARALLEL SAFE
AS $$
  SELECT CASE WHEN NOT p_converter THEN p_total ELSE round(p_total * p_indice, 2) END
$$;

-- ---------------------------------------------------------------------------
-- Item rows of the participants
-- ---------------------------------------------------------------------------

-- Creates the item rows of a quotation, in the caller's transaction:
--   p_tipo 'F', p_chave = a participant (id_cotacao_compra_fornecedor): the
--     participant gets a row for every item of the quotation (the materials
--     of the requests bound to the process and those other participants
--     already have);
--   p_tipo 'M', p_chave = a material the process's requests ask for: every
--     participant gets a row for it.
-- A new row carries the item's purchase unit and what the requests ask for
-- in that unit as both the allotted and the offered quantity. When more
-- requests of a material were bound since, its rows follow the new
-- quantity: the allotted quantity always, the offered quantity (and the
-- item total with it) where the participant offered what was asked before.
-- Calling it again with nothing new changes nothing. Refused once the
-- quotation has winners or orders.
CREATE OR REPLACE FUNCTION pkg_cotacao_compra_material.gera_cotacao_material(
    p_id_cotacao_compra numeric, p_tipo varchar, p_chave numeric)
  RETURNS void
  LANGUAGE plpgsql VOLATILE
AS $$
DECLARE
  v         record;
  v_unidade varchar;
  v_qtde    numeric;
BEGIN
  v := pkg_cotacao_compra.bloquear_cotacao(p_id_cotacao_compra);
  IF v.tem_vencedor OR v.tem_ordem THEN
    PERFORM pkg_cotacao_compra.recusar('encerrada');
  END IF;

  IF upper(p_tipo) = 'F' THEN
    IF NOT EXISTS (SELECT 1 FROM korva_mat.cotacao_compra_fornecedor cf
                    WHERE cf.id_cotacao_compra_fornecedor = p_chave AND cf.id_cotacao_compra = p_id_cotacao_compra) THEN
      RAISE EXCEPTION 'O participante % não pertence à cotação %.', p_chave, p_id_cotacao_compra
        USING ERRCODE = 'KC005';
    END IF;
    INSERT INTO korva_mat.cotacao_compra_material (id_cotacao_compra_fornecedor, codigo_material,
           codigo_unidade_medida, quantidade, quantidade_compra)
    SELECT p_chave, i.codigo_material, i.unidade, i.quantidade, i.quantidade
      FROM (SELECT x.codigo_material, u.unidade,
                   CASE WHEN x.solicitado
                        THEN pkg_cotacao_compra_material.quantidade_solicitada(p_id_cotacao_compra,
                                                                               x.codigo_material, u.unidade)
                        ELSE coalesce((SELECT max(cm.quantidade)
                                         FROM korva_mat.cotacao_compra_fornecedor cf
                                         JOIN korva_mat.cotacao_compra_material cm
                                           ON cm.id_cotacao_compra_fornecedor = cf.id_cotacao_compra_fornecedor
                                        WHERE cf.id_cotacao_compra = p_id_cotacao_compra
                                          AND cm.codigo_material = x.codigo_material), 0) END AS quantidade
              FROM (SELECT m.codigo_material, bool_or(m.solicitado) AS solicitado
                      FROM (SELECT s.codigo_material, true AS solicitado
                              FROM korva_mat.solicitacao_compra s
                             WHERE s.ano_processo = v.ano_processo AND s.numero_processo = v.numero_processo
                            UNION ALL
                            SELECT cm.codigo_material, false
                              FROM korva_mat.cotacao_compra_fornecedor cf
                              JOIN korva_mat.cotacao_compra_material cm
                                ON cm.id_cotacao_compra_fornecedor = cf.id_cotacao_compra_fornecedor
                             WHERE cf.id_cotacao_compra = p_id_cotacao_compra) m
                     GROUP BY m.codigo_material) x
             CROSS JOIN LATERAL (SELECT pkg_cotacao_compra_material.retorna_unidade_cotacao(
                                          p_id_cotacao_compra, x.codigo_material) AS unidade) u
             WHERE NOT EXISTS (SELECT 1 FROM korva_mat.cotacao_compra_material e
                                WHERE e.id_cotacao_compra_fornecedor = p_chave
                                  AND e.codigo_material = x.codigo_material)) i;

  ELSIF upper(p_tipo) = 'M' THEN
    IF NOT EXISTS (SELECT 1 FROM korva_mat.solicitacao_compra s
                    WHERE s.ano_processo = v.ano_processo AND s.numero_processo = v.numero_processo
                      AND s.codigo_material = p_chave) THEN
      RAISE EXCEPTION 'O material % não possui solicitação de compra no processo %/%.',
                      p_chave, v.ano_processo, v.numero_processo
        USING ERRCODE = 'KC002', DETAIL = 'material_sem_solicitacao';
    END IF;
    v_unidade := pkg_cotacao_compra_material.retorna_unidade_cotacao(p_id_cotacao_compra, p_chave);
    v_qtde := pkg_cotacao_compra_material.quantidade_solicitada(p_id_cotacao_compra, p_chave, v_unidade);

    UPDATE korva_mat.cotacao_compra_material cm
       SET quantidade = v_qtde,
           quantidade_compra = CASE WHEN cm.quantidade_compra = cm.quantidade THEN v_qtde
                                    ELSE cm.quantidade_compra END,
           valor_total = CASE WHEN cm.quantidade_compra = cm.quantidade
                              THEN pkg_cotacao_compra_material.total_item(v_qtde, cm.valor_unitario,
                                     cm.tipo_imposto, cm.valor_imposto, cm.percentual_icms, cm.valor_icms_st,
                                     cm.valor_desconto, cm.valor_acrescimo)
                              ELSE cm.valor_total END,
           codigo_unidade_medida = coalesce(cm.codigo_unidade_medida, v_unidade)
      FROM korva_mat.cotacao_compra_fornecedor cf
     WHERE cf.id_cotacao_compra = p_id_cotacao_compra
       AND cm.id_cotacao_compra_fornecedor = cf.id_cotacao_compra_fornecedor
       AND cm.codigo_material = p_chave
       AND (cm.quantidade <> v_qtde OR cm.codigo_unidade_medida IS NULL);

    INSERT INTO korva_mat.cotacao_compra_material (id_cotacao_compra_fornecedor, codigo_material,
           codigo_unidade_medida, quantidade, quantidade_compra)
    SELECT cf.id_cotacao_compra_fornecedor, p_chave, v_unidade, v_qtde, v_qtde
      FROM korva_mat.cotacao_compra_fornecedor cf
     WHERE cf.id_cotacao_compra = p_id_cotacao_compra
       AND NOT EXISTS (SELECT 1 FROM korva_mat.cotacao_compra_material e
                        WHERE e.id_cotacao_compra_fornecedor = cf.id_cotacao_compra_fornecedor
                          AND e.codigo_material = p_chave);
  ELSE
    RAISE EXCEPTION 'Tipo % inválido na geração dos itens da cotação: use ''F'' (participante) ou ''M'' (material).',
                    coalesce(p_tipo, 'nulo')
      USING ERRCODE = 'KC005';
  END IF;
END
$$;

-- ---------------------------------------------------------------------------
-- Participants
-- ---------------------------------------------------------------------------

-- Makes a supplier a participant of the quotation, in the caller's
-- transaction and under the quotation's lock, so two buyers adding at once
-- get distinct positions. Answers the participant's key and position, and
-- whether it was created now: a supplier who already participates is
-- answered as it is, and nothing changes.
--   * Refused once the quotation has winners or orders; for a blocked
--     supplier or one whose entity is inactive; and, when the company
--     enforces BRC and the quotation has tracked items, for a supplier
--     without homologation in force or whose homologation does not cover a
--     tracked item's material type.
--   * Position: after the last one.
--   * Terms from the supplier's latest valid proposal (validity today or
--     later, in any quotation the user may see): currency, discount, freight,
--     delivery term and place, payment term, validity, and its payment-term
--     rows are copied; without one: currency 1, freight by the supplier ('C'),
--     no discount, no terms.
--   * A valid contract of the supplier with the quotation's company for the
--     given material (the earliest to expire) wins for freight, delivery term
--     and place, payment term and validity, and its price (agreed per unit of
--     the material's request unit, converted to the item's purchase unit),
--     IPI and item go into the participant's row for that material.
--   * The participant gets a row for every item (gera_cotacao_material 'F').
CREATE OR REPLACE FUNCTION pkg_cotacao_compra_fornecedor.insere_fornecedor(
    p_id_cotacao_compra numeric, p_codigo_fornecedor numeric, p_codigo_material numeric DEFAULT NULL,
    OUT id_cotacao_compra_fornecedor numeric, OUT ordem numeric, OUT incluido boolean)
  LANGUAGE plpgsql VOLATILE
AS $$
DECLARE
  v            record;
  v_fornecedor record;
  v_proposta   record;
  v_contrato   record;
  v_homologacao numeric;
  v_tipo       record;
  v_frete      varchar;
BEGIN
  v := pkg_cotacao_compra.bloquear_cotacao(p_id_cotacao_compra);

  SELECT cf.id_cotacao_compra_fornecedor, cf.ordem INTO id_cotacao_compra_fornecedor, ordem
    FROM korva_mat.cotacao_compra_fornecedor cf
   WHERE cf.id_cotacao_compra = p_id_cotacao_compra AND cf.codigo_fornecedor = p_codigo_fornecedor;
  IF FOUND THEN
    incluido := false;
    RETURN;
  END IF;
  IF v.tem_vencedor OR v.tem_ordem THEN
    PERFORM pkg_cotacao_compra.recusar('encerrada');
  END IF;

  SELECT f.codigo_fornecedor, f.razao_social, f.situacao, e.ativa INTO v_fornecedor
    FROM korva_mat.fornecedor f
    LEFT JOIN korva_ven.entidade e ON e.id_entidade = f.id_entidade
   WHERE f.codigo_fornecedor = p_codigo_fornecedor;
  IF NOT FOUND THEN
    RAISE EXCEPTION 'Fornecedor % não cadastrado.', p_codigo_fornecedor USING ERRCODE = 'KC005';
  END IF;
  IF v_fornecedor.situacao = 'B' THEN
    RAISE EXCEPTION 'Atenção! O Fornecedor % - % está bloqueado e não pode participar da cotação.',
                    v_fornecedor.codigo_fornecedor, v_fornecedor.razao_social
      USING ERRCODE = 'KC002', DETAIL = 'fornecedor_bloqueado';
  END IF;
  IF coalesce(v_fornecedor.ativa, 0) = 0 THEN
    RAISE EXCEPTION 'Atenção! Esse Fornecedor encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! '
      USING ERRCODE = 'KC002', DETAIL = 'fornecedor_inativo';
  END IF;

  -- BRC: the tracked items of the quotation (its requests' and rows' materials).
  IF EXISTS (SELECT 1 FROM korva_mat.parametro_materiais pm
              WHERE pm.codigo_empresa = v.codigo_empresa AND pm.utiliza_normativa_brc = 1) THEN
    FOR v_tipo IN
      SELECT DISTINCT m.id_tipo_material_brc, b.descricao
        FROM korva_mat.material m
        JOIN korva_mat.brc_tipo_material b ON b.id_tipo_material_brc = m.id_tipo_material_brc
       WHERE m.codigo_material IN (SELECT s.codigo_material FROM korva_mat.solicitacao_compra s
                                    WHERE s.ano_processo = v.ano_processo AND s.numero_processo = v.numero_processo
                                   UNION
                                   SELECT cm.codigo_material
                                     FROM korva_mat.cotacao_compra_fornecedor cf
                                     JOIN korva_mat.cotacao_compra_material cm
                                       ON cm.id_cotacao_compra_fornecedor = cf.id_cotacao_compra_fornecedor
                                    WHERE cf.id_cotacao_compra = p_id_cotacao_compra)
         AND m.id_tipo_material_brc > 0
       ORDER BY m.id_tipo_material_brc
    LOOP
      IF v_homologacao IS NULL THEN
        v_homologacao := pkg_cotacao_compra.homologacao_brc_vigente(p_codigo_fornecedor);
        IF v_homologacao < 1 THEN
          RAISE EXCEPTION 'ATENÇÃO! O Fornecedor não possui homologação BRC vigente. Por favor verifique.'
            USING ERRCODE = 'KC002', DETAIL = 'brc_sem_homologacao';
        END IF;
      END IF;
      IF NOT EXISTS (SELECT 1 FROM korva_mat.brc_homolog_fornec_material hm
                      WHERE hm.id_homolog_fornecedor = v_homologacao
                        AND hm.id_tipo_material_brc = v_tipo.id_tipo_material_brc) THEN
        RAISE EXCEPTION 'ATENÇÃO! O Tipo de Material % - % não está homologado para o fornecedor % - %. Por favor verifique.',
                        v_tipo.id_tipo_material_brc, v_tipo.descricao,
                        v_fornecedor.codigo_fornecedor, v_fornecedor.razao_social
          USING ERRCODE = 'KC002', DETAIL = 'brc_tipo_nao_homologado';
      END IF;
    END LOOP;
  END IF;

  SELECT cf.id_cotacao_compra_fornecedor, cf.codigo_moeda, cf.desconto, cf.tipo_desconto, cf.tipo_frete,
         cf.valor_frete, cf.prazo_entrega, cf.sequencial_local_entrega, cf.id_condicao_pagamento_compra,
         cf.data_validade
    INTO v_proposta
    FROM korva_mat.cotacao_compra_fornecedor cf
   WHERE cf.codigo_fornecedor = p_codigo_fornecedor
     AND cf.data_validade >= current_date
   ORDER BY cf.data_validade DESC, cf.id_cotacao_compra_fornecedor DESC
   LIMIT 1;

  -- (no material, no contract: the record then holds nulls)
  SELECT ct.tipo_frete, ct.prazo_entrega, ct.id_condicao_pagamento_compra, ct.sequencial_local_entrega,
         ct.data_validade, ci.id_contrato_fornecedor_item, ci.valor_unitario, ci.valor_imposto
    INTO v_contrato
    FROM korva_mat.contrato_fornecedor ct
    JOIN korva_mat.contrato_fornecedor_item ci ON ci.id_contrato_fornecedor = ct.id_contrato_fornecedor
   WHERE ct.codigo_fornecedor = p_codigo_fornecedor
     AND ct.codigo_empresa = v.codigo_empresa
     AND ct.data_validade >= current_date
     AND ct.situacao = 'A'
     AND ct.data_baixa IS NULL
     AND ci.codigo_material = p_codigo_material
   ORDER BY ct.data_validade, ct.id_contrato_fornecedor
   LIMIT 1;

  v_frete := coalesce(v_contrato.tipo_frete, v_proposta.tipo_frete, 'C');
  ordem := coalesce((SELECT max(cf.ordem) FROM korva_mat.cotacao_compra_fornecedor cf
                      WHERE cf.id_cotacao_compra = p_id_cotacao_compra), 0) + 1;

  INSERT INTO korva_mat.cotacao_compra_fornecedor AS n (id_cotacao_compra, codigo_fornecedor, ordem, codigo_moeda,
         desconto, tipo_desconto, tipo_frete, valor_frete, prazo_entrega, sequencial_local_entrega,
         id_condicao_pagamento_compra, data_validade)
  VALUES (p_id_cotacao_compra, p_codigo_fornecedor, insere_fornecedor.ordem, coalesce(v_proposta.codigo_moeda, 1),
          coalesce(v_proposta.desconto, 0), coalesce(v_proposta.tipo_desconto, 'P'), v_frete,
          CASE WHEN v_frete = 'F' THEN coalesce(v_proposta.valor_frete, 0) ELSE 0 END,
          CASE WHEN v_contrato.id_contrato_fornecedor_item IS NOT NULL THEN v_contrato.prazo_entrega
               ELSE v_proposta.prazo_entrega END,
          CASE WHEN v_contrato.id_contrato_fornecedor_item IS NOT NULL THEN v_contrato.sequencial_local_entrega
               ELSE v_proposta.sequencial_local_entrega END,
          CASE WHEN v_contrato.id_contrato_fornecedor_item IS NOT NULL THEN v_contrato.id_condicao_pagamento_compra
               ELSE v_proposta.id_condicao_pagamento_compra END,
          CASE WHEN v_contrato.id_contrato_fornecedor_item IS NOT NULL THEN v_contrato.data_validade
               ELSE v_proposta.data_validade END)
  RETURNING n.id_cotacao_compra_fornecedor INTO insere_fornecedor.id_cotacao_compra_fornecedor;
  incluido := true;

  IF v_proposta.id_cotacao_compra_fornecedor IS NOT NULL THEN
    INSERT INTO korva_mat.cotacao_compra_forma_pagar (id_cotacao_compra_fornecedor, id_condicao_pagamento_compra)
    SELECT insere_fornecedor.id_cotacao_compra_fornecedor, fp.id_condicao_pagamento_compra
      FROM korva_mat.cotacao_compra_forma_pagar fp
     WHERE fp.id_cotacao_compra_fornecedor = v_proposta.id_cotacao_compra_fornecedor;
  END IF;

  PERFORM pkg_cotacao_compra_material.gera_cotacao_material(p_id_cotacao_compra, 'F',
                                                            insere_fornecedor.id_cotacao_compra_fornecedor);

  IF v_contrato.id_contrato_fornecedor_item IS NOT NULL THEN
    UPDATE korva_mat.cotacao_compra_material cm
       SET valor_unitario = x.preco,
           tipo_imposto = 'P',
           valor_imposto = v_contrato.valor_imposto,
           id_contrato_fornecedor_item = v_contrato.id_contrato_fornecedor_item,
           prazo_entrega = v_contrato.prazo_entrega,
           valor_total = pkg_cotacao_compra_material.total_item(cm.quantidade_compra, x.preco,
                           'P', v_contrato.valor_imposto, cm.percentual_icms, cm.valor_icms_st,
                           cm.valor_desconto, cm.valor_acrescimo)
      FROM (SELECT round(v_contrato.valor_unitario
                         * korva_mat.f_fator_conversao_compra(p_codigo_material, e.codigo_unidade_medida), 5) AS preco
              FROM korva_mat.cotacao_compra_material e
             WHERE e.id_cotacao_compra_fornecedor = insere_fornecedor.id_cotacao_compra_fornecedor
               AND e.codigo_material = p_codigo_material) x
     WHERE cm.id_cotacao_compra_fornecedor = insere_fornecedor.id_cotacao_compra_fornecedor
       AND cm.codigo_material = p_codigo_material;
  END IF;
END
$$;

-- ---------------------------------------------------------------------------
-- Change log of the offers
-- ---------------------------------------------------------------------------

-- One log row per offer column whose value changed, with the values before
-- and after as text; a change made by the suppliers' web page (database
-- user KORVA_WEB) is recorded as made by "Fornecedor". Runs as the schema
-- owner: it writes what the database says, whoever changed the offer, and
-- needs no policy lookups of its own.
CREATE OR REPLACE FUNCTION korva_mat.tg_log_cotacao_compra_material()
  RETURNS trigger
  LANGUAGE plpgsql SECURITY DEFINER
  SET search_path = pg_catalog, pg_temp
AS $$
BEGIN
  INSERT INTO korva_mat.cotacao_compra_material_log
         (id_cotacao_compra_material, data_alteracao, usuario, nome_campo, valor_anterior, valor_atual)
  SELECT NEW.id_cotacao_compra_material, LOCALTIMESTAMP(0),
         CASE WHEN upper(session_user) = 'KORVA_WEB' THEN 'Fornecedor' ELSE session_user END,
         c.campo, c.antes, c.depois
    FROM (VALUES ('CODIGO_UNIDADE_MEDIDA', OLD.codigo_unidade_medida::text, NEW.codigo_unidade_medida::text),
                 ('QUANTIDADE_COMPRA', trim_scale(OLD.quantidade_compra)::text, trim_scale(NEW.quantidade_compra)::text),
                 ('VALOR_UNITARIO', trim_scale(OLD.valor_unitario)::text, trim_scale(NEW.valor_unitario)::text),
                 ('TIPO_IMPOSTO', OLD.tipo_imposto::text, NEW.tipo_imposto::text),
                 ('VALOR_IMPOSTO', trim_scale(OLD.valor_imposto)::text, trim_scale(NEW.valor_imposto)::text),
                 ('PERCENTUAL_ICMS', trim_scale(OLD.percentual_icms)::text, trim_scale(NEW.percentual_icms)::text),
                 ('VALOR_ICMS_ST', trim_scale(OLD.valor_icms_st)::text, trim_scale(NEW.valor_icms_st)::text),
                 ('VALOR_DESCONTO', trim_scale(OLD.valor_desconto)::text, trim_scale(NEW.valor_desconto)::text),
                 ('VALOR_ACRESCIMO', trim_scale(OLD.valor_acrescimo)::text, trim_scale(NEW.valor_acrescimo)::text),
                 ('PRAZO_ENTREGA', trim_scale(OLD.prazo_entrega)::text, trim_scale(NEW.prazo_entrega)::text),
                 ('MARCA', OLD.marca::text, NEW.marca::text)) AS c(campo, antes, depois)
   WHERE c.antes IS DISTINCT FROM c.depois;
  RETURN NULL;
END
$$;

-- Saving an item row writes every participant's offer, most of them
-- unchanged: the condition is checked by the server before any function is
-- called, so an unchanged row costs no call and no log.
DROP TRIGGER IF EXISTS tg_log_oferta ON korva_mat.cotacao_compra_material;
CREATE TRIGGER tg_log_oferta
  AFTER UPDATE OF codigo_unidade_medida, quantidade_compra, valor_unitario, tipo_imposto, valor_imposto,
                  percentual_icms, valor_icms_st, valor_desconto, valor_acrescimo, prazo_entrega, marca
  ON korva_mat.cotacao_compra_material
  FOR EACH ROW
  WHEN (OLD.codigo_unidade_medida IS DISTINCT FROM NEW.codigo_unidade_medida
        OR OLD.quantidade_compra IS DISTINCT FROM NEW.quantidade_compra
        OR OLD.valor_unitario IS DISTINCT FROM NEW.valor_unitario
        OR OLD.tipo_imposto IS DISTINCT FROM NEW.tipo_imposto
        OR OLD.valor_imposto IS DISTINCT FROM NEW.valor_imposto
        OR OLD.percentual_icms IS DISTINCT FROM NEW.percentual_icms
        OR OLD.valor_icms_st IS DISTINCT FROM NEW.valor_icms_st
        OR OLD.valor_desconto IS DISTINCT FROM NEW.valor_desconto
        OR OLD.valor_acrescimo IS DISTINCT FROM NEW.valor_acrescimo
        OR OLD.prazo_entrega IS DISTINCT FROM NEW.prazo_entrega
        OR OLD.marca IS DISTINCT FROM NEW.marca)
  EXECUTE FUNCTION korva_mat.tg_log_cotacao_compra_material();

RESET ROLE;
GRANT EXECUTE ON FUNCTION korva_fin.valor_indice(numeric, date),
      korva_mat.f_fator_conversao_compra(numeric, varchar),
      pkg_cotacao_compra_material.retorna_unidade_cotacao(numeric, numeric, varchar),
      pkg_cotacao_compra_material.quantidade_solicitada(numeric, numeric, varchar),
      pkg_cotacao_compra_material.total_item(numeric, numeric, varchar, numeric, numeric, numeric, numeric, numeric),
      pkg_cotacao_compra_material.total_convertido(numeric, numeric, boolean),
      pkg_cotacao_compra_material.gera_cotacao_material(numeric, varchar, numeric),
      pkg_cotacao_compra_fornecedor.insere_fornecedor(numeric, numeric, numeric)
   TO korva_user;
