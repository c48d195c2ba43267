-- Saving what the buyer typed into the price grid and into a participant's
-- proposal terms while the quotation collects proposals.
--
-- One item row of the grid holds every participant's offer for one
-- material. Saving it is one call of grava_item, in one transaction and one
-- trip to the server whatever the number of participants: the screen sends
-- only the offers and the columns the buyer changed, each with the value it
-- showed when the buyer started typing. An offer another user changed in the
-- meantime (another buyer, or the supplier on the web page) and the buyer
-- did not touch stays as the other user left it; a column both changed is
-- refused with the stale-screen sentence and nothing is written.
SET client_min_messages = warning;
SET ROLE korva;

-- The rate of a currency on a date as valor_indice answers it, or null when
-- the currency has no rate up to that date. For the price grid, which shows
-- the other participants' offers and tells the buyer which rate is missing
-- instead of failing to open; a missing rate never compares as a price.
CREATE OR REPLACE FUNCTION korva_fin.valor_indice_ou_nulo(p_codigo_indice numeric, p_data date)
  RETURNS numeric
  LANGUAGE plpgsql STABLE
AS $$
BEGIN
  RETURN korva_fin.valor_indice(p_codigo_indice, p_data);
EXCEPTION WHEN SQLSTATE 'KC004' THEN
  RETURN NULL;
END
$$;

-- The offer columns a buyer types, with the name the sentences use for each;
-- null for any other column.
CREATE OR REPLACE FUNCTION pkg_cotacao_compra_material.nome_coluna_oferta(p_coluna text)
  RETURNS text
  LANGUAGE sql IMMUTABLE PARALLEL SAFE
AS $$
  SELECT CASE p_coluna
    WHEN 'codigo_unidade_medida' THEN 'Unidade'
    WHEN 'quantidade_compra' THEN 'Quantidade Disponível'
    WHEN 'valor_unitario' THEN 'Valor Unitário'
    WHEN 'percentual_icms' THEN '%ICMS'
    WHEN 'valor_imposto' THEN 'IPI'
    WHEN 'valor_icms_st' THEN 'ST'
    WHEN 'tipo_imposto' THEN 'Tipo Imposto'
    WHEN 'valor_acrescimo' THEN 'Acréscimo'
    WHEN 'valor_desconto' THEN 'Desconto'
    WHEN 'prazo_entrega' THEN 'Prazo Entrega'
    WHEN 'marca' THEN 'Marca'
  END
$$;

-- Whether two values of an offer column are the same: numbers by their
-- value (5.5 is 5.50000), texts with an empty text read as none.
CREATE OR REPLACE FUNCTION pkg_cotacao_compra_material.mesmo_valor_oferta(p_coluna text, p_a text, p_b text)
  RETURNS boolean
  LANGUAGE sql IMMUTABLE PARALLEL SAFE
AS $$
  SELECT CASE WHEN p_coluna IN ('codigo_unidade_medida', 'tipo_imposto', 'marca')
              THEN nullif(p_a, '') IS NOT DISTINCT FROM nullif(p_b, '')
              ELSE nullif(p_a, '')::numeric IS NOT DISTINCT FROM nullif(p_b, '')::numeric END
$$;

-- A stored value of an offer column as the buyer reads it: numbers with the
-- decimal comma and no needless zeros, the tax type as the grid shows it.
CREATE OR REPLACE FUNCTION pkg_cotacao_compra_material.texto_valor_oferta(p_coluna text, p_valor text)
  RETURNS text
  LANGUAGE sql IMMUTABLE PARALLEL SAFE
AS $$
  SELECT coalesce(CASE WHEN p_coluna = 'tipo_imposto' THEN CASE p_valor WHEN 'P' THEN '%' ELSE '$' END
                       WHEN p_coluna IN ('codigo_unidade_medida', 'marca') THEN nullif(p_valor, '')
                       ELSE korva.formata_numero(nullif(p_valor, '')::numeric) END,
                  'vazio')
$$;

-- Saves the offers of one item of a quotation, in the caller's transaction.
-- p_ofertas is a JSON array with one object per participant whose offer the
-- buyer changed:
--   "id"                   the participant (id_cotacao_compra_fornecedor)
--   "novo"                 the columns the buyer changed and their new values
--   "lido"                 the same columns as the screen showed them
--   "justificativa"        the buyer's reason for an offered quantity other
--                          than the requested one (written with the date and
--                          the user), or
--   "limpa_justificativa"  true: the offered quantity is the requested one
--                          again, the stored reason goes.
-- Numbers travel as texts ("5.5"), so no value passes through a binary
-- fraction; tipo_imposto as 'P' (percent) or 'V' (value).
--
-- In this order, so that a refusal writes nothing:
--   * the quotation must still collect proposals (verifica_cotacao_aberta:
--     it is held against a determination of winners until the commit);
--   * each offer is locked; a column the buyer changed whose stored value is
--     neither the one the screen showed nor the buyer's own (a save repeated
--     after a lost answer finds its own values) is the stale screen (KC001);
--   * a unit the material is not bought in (f_fator_conversao_compra, KC002),
--     a price of an item that comes from a supplier contract in force
--     (KC002), a tax type other than 'P' or 'V' (KC005).
-- Then each offer gets the buyer's columns over what is stored, its total
-- recomputed from the result (total_item), and the reason for its quantity.
-- Answers the offers as stored, each with the sum of its participant's item
-- totals (what the participant's proposal total is made of).
--
-- A buyer saves row after row in one session: the statements below are
-- planned once and their plans kept (generic plans). Left to choose, the
-- server planned the big ones again on every save, for a plan no better,
-- at the cost of most of the save.
CREATE OR REPLACE FUNCTION pkg_cotacao_compra_material.grava_item(
    p_id_cotacao_compra numeric, p_codigo_material numeric, p_ofertas jsonb)
  RETURNS TABLE (id_cotacao_compra_fornecedor numeric, codigo_unidade_medida varchar, quantidade_compra numeric,
                 valor_unitario numeric, tipo_imposto varchar, valor_imposto numeric, percentual_icms numeric,
                 valor_icms_st numeric, valor_desconto numeric, valor_acrescimo numeric, valor_total numeric,
                 prazo_entrega numeric, marca varchar, total_itens numeric)
  LANGUAGE plpgsql VOLATILE
  SET plan_cache_mode = force_generic_plan
AS $$
#variable_conflict use_column
DECLARE
  v          record;
  v_ofertas  jsonb;  -- per offer: its row's key, participant, supplier, novo, lido, reason, the row as stored
  v_linhas   numeric[]; -- the offers' rows, for the update to find by key
  v_participantes numeric[];
  v_repetida boolean := false;
  v_unidade  boolean := false; -- some offer gets a unit
  v_tipo     boolean := false; -- some offer gets a tax type
  v_contrato boolean := false; -- some offer from a supplier contract gets a price
  v_empresa  numeric;
BEGIN
  PERFORM pkg_cotacao_compra.exige_read_committed();
  IF p_ofertas IS NULL OR jsonb_typeof(p_ofertas) <> 'array' THEN
    RAISE EXCEPTION 'As ofertas a gravar devem vir numa lista.' USING ERRCODE = 'KC005';
  END IF;
  PERFORM pkg_cotacao_compra.verifica_cotacao_aberta(p_id_cotacao_compra);

  -- The offers named, each found by its participant's key, locked in a
  -- fixed order (two saves of one item never wait on each other crosswise)
  -- and read as they are once locked.
  v_ofertas := '[]';
  FOR v IN
    SELECT cm.id_cotacao_compra_material, cf.id_cotacao_compra_fornecedor, cf.codigo_fornecedor, e.o,
           to_jsonb(cm) AS atual
      FROM jsonb_array_elements(p_ofertas) e(o)
      JOIN korva_mat.cotacao_compra_fornecedor cf
        ON cf.id_cotacao_compra_fornecedor = (e.o ->> 'id')::numeric
      JOIN korva_mat.cotacao_compra_material cm
        ON cm.id_cotacao_compra_fornecedor = cf.id_cotacao_compra_fornecedor
       AND cm.codigo_material = p_codigo_material
     WHERE cf.id_cotacao_compra = p_id_cotacao_compra
     ORDER BY cm.id_cotacao_compra_material
       FOR UPDATE OF cm
  LOOP
    v_ofertas := v_ofertas || jsonb_build_object(
      'cm', v.id_cotacao_compra_material, 'cf', v.id_cotacao_compra_fornecedor, 'fornecedor', v.codigo_fornecedor,
      'novo', coalesce(v.o -> 'novo', '{}'), 'lido', coalesce(v.o -> 'lido', '{}'),
      'justificativa', nullif(v.o ->> 'justificativa', ''),
      'limpa', coalesce((v.o ->> 'limpa_justificativa')::boolean, false),
      'atual', v.atual);
    v_repetida := v_repetida OR v.id_cotacao_compra_fornecedor = ANY (v_participantes);
    v_participantes := v_participantes || v.id_cotacao_compra_fornecedor;
    v_linhas := v_linhas || v.id_cotacao_compra_material;
    -- Which of the checks below this save needs at all.
    v_unidade := v_unidade OR nullif(v.o -> 'novo' ->> 'codigo_unidade_medida', '') IS NOT NULL;
    v_tipo := v_tipo OR coalesce((v.o -> 'novo') ? 'tipo_imposto', false);
    v_contrato := v_contrato OR (coalesce((v.o -> 'novo') ? 'valor_unitario', false)
                                 AND v.atual ->> 'id_contrato_fornecedor_item' IS NOT NULL);
  END LOOP;
  IF v_repetida OR coalesce(cardinality(v_linhas), 0) <> jsonb_array_length(p_ofertas) THEN
    RAISE EXCEPTION 'Ofertas do material % que a cotação % não tem, ou repetidas.', p_codigo_material,
                    p_id_cotacao_compra
      USING ERRCODE = 'KC005';
  END IF;

  -- A column the buyer does not type, or sent without the value the screen
  -- showed, is refused before anything else; then what someone else changed
  -- since the screen read it. One reading answers both, the first kind first.
  SELECT (pkg_cotacao_compra_material.nome_coluna_oferta(c.campo) IS NULL OR NOT (o.x -> 'lido') ? c.campo)
           AS invalida,
         (o.x ->> 'fornecedor')::numeric AS fornecedor, c.campo, o.x -> 'atual' ->> c.campo AS agora INTO v
    FROM jsonb_array_elements(v_ofertas) o(x)
    CROSS JOIN LATERAL jsonb_object_keys(o.x -> 'novo') c(campo)
   WHERE CASE WHEN pkg_cotacao_compra_material.nome_coluna_oferta(c.campo) IS NULL
                   OR NOT (o.x -> 'lido') ? c.campo THEN true
              ELSE NOT pkg_cotacao_compra_material.mesmo_valor_oferta(c.campo, o.x -> 'atual' ->> c.campo,
                                                                     o.x -> 'lido' ->> c.campo)
               AND NOT pkg_cotacao_compra_material.mesmo_valor_oferta(c.campo, o.x -> 'atual' ->> c.campo,
                                                                     o.x -> 'novo' ->> c.campo) END
   ORDER BY 1 DESC, (o.x ->> 'cf')::numeric, c.campo
   LIMIT 1;
  IF FOUND AND v.invalida THEN
    RAISE EXCEPTION 'A coluna % não é uma coluna da oferta que o comprador digita, ou veio sem o valor lido.',
                    v.campo
      USING ERRCODE = 'KC005';
  ELSIF FOUND THEN
    RAISE EXCEPTION 'O campo % da oferta de % para o material % foi alterado por outro usuário depois que a tela '
                    'foi aberta (agora: %). Nada foi gravado. Por favor, saia e entre novamente neste Processo de '
                    'Compra para Atualizar sua tela! ',
                    pkg_cotacao_compra_material.nome_coluna_oferta(v.campo),
                    pkg_cotacao_compra.nome_participante(v.fornecedor),
                    korva_mat.nome_material(p_codigo_material),
                    pkg_cotacao_compra_material.texto_valor_oferta(v.campo, v.agora)
      USING ERRCODE = 'KC001', DETAIL = 'oferta_alterada';
  END IF;

  IF v_tipo THEN
    SELECT o.x -> 'novo' ->> 'tipo_imposto' AS tipo INTO v
      FROM jsonb_array_elements(v_ofertas) o(x)
     WHERE (o.x -> 'novo') ? 'tipo_imposto'
       AND (o.x -> 'novo' ->> 'tipo_imposto') IS DISTINCT FROM 'P'
       AND (o.x -> 'novo' ->> 'tipo_imposto') IS DISTINCT FROM 'V'
     LIMIT 1;
    IF FOUND THEN
      RAISE EXCEPTION 'Tipo de imposto % inválido: use ''P'' (percentual) ou ''V'' (valor).', coalesce(v.tipo, 'nulo')
        USING ERRCODE = 'KC005';
    END IF;
  END IF;

  -- A unit the material is not bought in is refused by its factor.
  IF v_unidade THEN
    PERFORM korva_mat.f_fator_conversao_compra(p_codigo_material, u.unidade)
       FROM (SELECT DISTINCT o.x -> 'novo' ->> 'codigo_unidade_medida' AS unidade
               FROM jsonb_array_elements(v_ofertas) o(x)
              WHERE nullif(o.x -> 'novo' ->> 'codigo_unidade_medida', '') IS NOT NULL) u;
  END IF;

  -- A price that comes from a supplier contract in force stays.
  IF v_contrato THEN
    SELECT pc.codigo_empresa INTO v_empresa
      FROM korva_mat.cotacao_compra c
      JOIN korva_mat.processo_compra pc ON pc.ano_processo = c.ano_processo AND pc.numero_processo = c.numero_processo
     WHERE c.id_cotacao_compra = p_id_cotacao_compra;
    IF EXISTS (SELECT 1
                 FROM jsonb_array_elements(v_ofertas) o(x)
                 JOIN korva_mat.contrato_fornecedor_item ci
                   ON ci.id_contrato_fornecedor_item = (o.x -> 'atual' ->> 'id_contrato_fornecedor_item')::numeric
                 JOIN korva_mat.contrato_fornecedor ct ON ct.id_contrato_fornecedor = ci.id_contrato_fornecedor
                WHERE (o.x -> 'novo') ? 'valor_unitario'
                  AND NOT pkg_cotacao_compra_material.mesmo_valor_oferta('valor_unitario',
                            o.x -> 'atual' ->> 'valor_unitario', o.x -> 'novo' ->> 'valor_unitario')
                  AND ct.codigo_empresa = v_empresa
                  AND ct.data_validade >= current_date) THEN
      RAISE EXCEPTION 'Não é possível alterar o valor do item, pois o mesmo é de origem de um contrato!'
        USING ERRCODE = 'KC002', DETAIL = 'item_de_contrato';
    END IF;
  END IF;

  -- The buyer's columns over what is stored, the total from the result.
  RETURN QUERY
  WITH n AS (
    SELECT (o.x ->> 'cm')::numeric AS id_cotacao_compra_material,
           o.x ->> 'justificativa' AS justificativa, (o.x ->> 'limpa')::boolean AS limpa,
           CASE WHEN (o.x -> 'novo') ? 'codigo_unidade_medida' THEN nullif(o.x -> 'novo' ->> 'codigo_unidade_medida', '')
                ELSE o.x -> 'atual' ->> 'codigo_unidade_medida' END AS codigo_unidade_medida,
           coalesce(nullif(CASE WHEN (o.x -> 'novo') ? 'quantidade_compra' THEN o.x -> 'novo' ELSE o.x -> 'atual' END
                           ->> 'quantidade_compra', '')::numeric, 0) AS quantidade_compra,
           coalesce(nullif(CASE WHEN (o.x -> 'novo') ? 'valor_unitario' THEN o.x -> 'novo' ELSE o.x -> 'atual' END
                           ->> 'valor_unitario', '')::numeric, 0) AS valor_unitario,
           CASE WHEN (o.x -> 'novo') ? 'tipo_imposto' THEN o.x -> 'novo' ELSE o.x -> 'atual' END
             ->> 'tipo_imposto' AS tipo_imposto,
           coalesce(nullif(CASE WHEN (o.x -> 'novo') ? 'valor_imposto' THEN o.x -> 'novo' ELSE o.x -> 'atual' END
                           ->> 'valor_imposto', '')::numeric, 0) AS valor_imposto,
           coalesce(nullif(CASE WHEN (o.x -> 'novo') ? 'percentual_icms' THEN o.x -> 'novo' ELSE o.x -> 'atual' END
                           ->> 'percentual_icms', '')::numeric, 0) AS percentual_icms,
           coalesce(nullif(CASE WHEN (o.x -> 'novo') ? 'valor_icms_st' THEN o.x -> 'novo' ELSE o.x -> 'atual' END
                           ->> 'valor_icms_st', '')::numeric, 0) AS valor_icms_st,
           coalesce(nullif(CASE WHEN (o.x -> 'novo') ? 'valor_desconto' THEN o.x -> 'novo' ELSE o.x -> 'atual' END
                           ->> 'valor_desconto', '')::numeric, 0) AS valor_desconto,
           coalesce(nullif(CASE WHEN (o.x -> 'novo') ? 'valor_acrescimo' THEN o.x -> 'novo' ELSE o.x -> 'atual' END
                           ->> 'valor_acrescimo', '')::numeric, 0) AS valor_acrescimo,
           nullif(CASE WHEN (o.x -> 'novo') ? 'prazo_entrega' THEN o.x -> 'novo' ELSE o.x -> 'atual' END
                  ->> 'prazo_entrega', '')::numeric AS prazo_entrega,
           nullif(CASE WHEN (o.x -> 'novo') ? 'marca' THEN o.x -> 'novo' ELSE o.x -> 'atual' END ->> 'marca', '')
             AS marca
      FROM jsonb_array_elements(v_ofertas) o(x)),
  gravadas AS (
    UPDATE korva_mat.cotacao_compra_material cm
       SET codigo_unidade_medida = n.codigo_unidade_medida,
           quantidade_compra = n.quantidade_compra,
           valor_unitario = n.valor_unitario,
           tipo_imposto = n.tipo_imposto,
           valor_imposto = n.valor_imposto,
           percentual_icms = n.percentual_icms,
           valor_icms_st = n.valor_icms_st,
           valor_desconto = n.valor_desconto,
           valor_acrescimo = n.valor_acrescimo,
           prazo_entrega = n.prazo_entrega,
           marca = n.marca,
           valor_total = pkg_cotacao_compra_material.total_item(n.quantidade_compra, n.valor_unitario,
                           n.tipo_imposto, n.valor_imposto, n.percentual_icms, n.valor_icms_st, n.valor_desconto,
                           n.valor_acrescimo),
           justificativa_quantidade = CASE WHEN n.justificativa IS NOT NULL THEN n.justificativa
                                           WHEN n.limpa THEN NULL ELSE cm.justificativa_quantidade END,
           data_justificativa_qtd = CASE WHEN n.justificativa IS NOT NULL THEN current_date
                                         WHEN n.limpa THEN NULL ELSE cm.data_justificativa_qtd END,
           usuario_justificativa_qtd = CASE WHEN n.justificativa IS NOT NULL THEN btrim(current_user)
                                            WHEN n.limpa THEN NULL ELSE cm.usuario_justificativa_qtd END
      FROM n
     WHERE cm.id_cotacao_compra_material = ANY (v_linhas)
       AND cm.id_cotacao_compra_material = n.id_cotacao_compra_material
    RETURNING cm.*)
  -- Each participant's item totals: its other items as stored, this one as written now.
  SELECT g.id_cotacao_compra_fornecedor, g.codigo_unidade_medida, g.quantidade_compra, g.valor_unitario,
         g.tipo_imposto, g.valor_imposto, g.percentual_icms, g.valor_icms_st, g.valor_desconto,
         g.valor_acrescimo, g.valor_total, g.prazo_entrega, g.marca,
         g.valor_total + coalesce((SELECT sum(t.valor_total) FROM korva_mat.cotacao_compra_material t
                                    WHERE t.id_cotacao_compra_fornecedor = g.id_cotacao_compra_fornecedor
                                      AND t.id_cotacao_compra_material <> g.id_cotacao_compra_material), 0)
    FROM gravadas g
   ORDER BY g.id_cotacao_compra_fornecedor;
END
$$;

-- Before a participant's proposal terms are written, in the caller's
-- transaction. While the quotation collects proposals every term may
-- change (verifica_cotacao_aberta). Once it has winners or purchase orders
-- only the delivery term and the payment term may still change, and only
-- for a buyer whose employee record allows prolonging them (p_so_prazos
-- says the save changes nothing else); the quotation is then locked, as
-- alterar_ordem_compra, which carries the new terms to the orders, locks it.
-- Answers whether the process has purchase orders.
CREATE OR REPLACE FUNCTION pkg_cotacao_compra_fornecedor.verifica_gravacao_participante(
    p_id_cotacao_compra numeric, p_so_prazos boolean)
  RETURNS boolean
  LANGUAGE plpgsql VOLATILE
AS $$
DECLARE
  v record;
BEGIN
  IF NOT coalesce(p_so_prazos, false) THEN
    PERFORM pkg_cotacao_compra.verifica_cotacao_aberta(p_id_cotacao_compra);
    RETURN false;
  END IF;
  v := pkg_cotacao_compra.bloquear_cotacao(p_id_cotacao_compra);
  IF (v.tem_vencedor OR v.tem_ordem)
     AND NOT EXISTS (SELECT 1 FROM korva_rh.funcionario f
                      WHERE upper(f.username) = upper(current_user) AND f.permite_prorrogar_entr_venc = 1) THEN
    PERFORM pkg_cotacao_compra.recusar('encerrada');
  END IF;
  RETURN v.tem_ordem;
END
$$;

-- Closing (p_fechar) or reopening a participant's proposal, the first
-- refusal raised: closing one without any item priced above zero (KC002);
-- the proposal already closed, or already reopened, by another user (KC001).
-- The screen asks it before it saves the proposal; the participant's save
-- asks it again in its transaction, after verifica_gravacao_participante.
CREATE OR REPLACE FUNCTION pkg_cotacao_compra_fornecedor.verifica_encerramento(
    p_id_cotacao_compra_fornecedor numeric, p_fechar boolean)
  RETURNS void
  LANGUAGE plpgsql STABLE
AS $$
DECLARE
  v_encerrada numeric;
BEGIN
  SELECT cf.encerrada INTO v_encerrada
    FROM korva_mat.cotacao_compra_fornecedor cf
   WHERE cf.id_cotacao_compra_fornecedor = p_id_cotacao_compra_fornecedor;
  IF NOT FOUND THEN
    RAISE EXCEPTION 'Participante % não encontrado.', p_id_cotacao_compra_fornecedor USING ERRCODE = 'KC005';
  END IF;
  IF p_fechar THEN
    IF NOT EXISTS (SELECT 1 FROM korva_mat.cotacao_compra_material cm
                    WHERE cm.id_cotacao_compra_fornecedor = p_id_cotacao_compra_fornecedor
                      AND cm.valor_total > 0) THEN
      RAISE EXCEPTION 'É necessário digitar os valores dos materiais !'
        USING ERRCODE = 'KC002', DETAIL = 'proposta_sem_valor';
    END IF;
    IF v_encerrada = 1 THEN
      PERFORM pkg_cotacao_compra.recusar('proposta_encerrada');
    END IF;
  ELSIF coalesce(v_encerrada, 0) = 0 THEN
    PERFORM pkg_cotacao_compra.recusar('proposta_reaberta');
  END IF;
END
$$;

-- Whether a quotation has winners is asked before every save of its prices
-- and terms: the winning rows alone, found without reading the others.
CREATE INDEX IF NOT EXISTS ix_cotacao_compra_material_vencedor
  ON korva_mat.cotacao_compra_material (id_cotacao_compra_fornecedor)
  WHERE vencedor = 1;

RESET ROLE;
GRANT EXECUTE ON FUNCTION korva_fin.valor_indice_ou_nulo(numeric, date),
      pkg_cotacao_compra_material.nome_coluna_oferta(text),
      pkg_cotacao_compra_material.mesmo_valor_oferta(text, text, text),
      pkg_cotacao_compra_material.texto_valor_oferta(text, text),
      pkg_cotacao_compra_material.grava_item(numeric, numeric, jsonb),
      pkg_cotacao_compra_fornecedor.verifica_gravacao_participante(numeric, boolean),
      pkg_cotacao_compra_fornecedor.verifica_encerramento(numeric, boolean)
   TO korva_user;
