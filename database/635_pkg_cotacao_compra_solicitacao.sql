-- Purchase requests bound to a quotation and taken out of it. Both run in
-- the caller's transaction, under the quotation's lock, and lock the
-- requests they move: two buyers who see the same pending request cannot
-- both take it, and a buyer whose screen is stale is told instead of moving
-- a request that another buyer already moved.
SET client_min_messages = warning;
SET ROLE korva;

-- Binds a pending request to the quotation's purchase process and makes or
-- grows the item of its material for every participant (gera_cotacao_material
-- 'M'). With p_lote, a request of a batch brings its whole batch: the batch
-- goes in as a whole or not at all. Answers the materials whose items were
-- made or grown.
--   * KC001 "encerrada" once the quotation has winners or orders.
--   * KC001 when a request (of the batch) is already in a purchase process,
--     or no longer pending (written off, not approved, not bought by
--     quotation): someone changed it after the buyer's screen was read.
--   * KC005 for a request the caller cannot see.
CREATE OR REPLACE FUNCTION pkg_cotacao_compra_material.incluir_solicitacao(
    p_id_cotacao_compra numeric, p_ano_solicitacao numeric, p_numero_solicitacao numeric,
    p_lote boolean DEFAULT false)
  RETURNS SETOF numeric
  LANGUAGE plpgsql VOLATILE
AS $$
DECLARE
  v          record;
  v_sol      record;
  v_chaves   numeric[][] := '{}';
  v_alterado integer;
  v_material numeric;
BEGIN
  v := pkg_cotacao_compra.bloquear_cotacao(p_id_cotacao_compra);
  IF v.tem_vencedor OR v.tem_ordem THEN
    PERFORM pkg_cotacao_compra.recusar('encerrada');
  END IF;

  SELECT s.id_solicitacao_lote INTO v_sol
    FROM korva_mat.solicitacao_compra s
   WHERE s.ano_solicitacao = p_ano_solicitacao AND s.numero_solicitacao = p_numero_solicitacao;
  IF NOT FOUND THEN
    RAISE EXCEPTION 'Solicitação de Compra %/% não encontrada.', p_ano_solicitacao, p_numero_solicitacao
      USING ERRCODE = 'KC005';
  END IF;

  -- The requests that move, locked in key order (two buyers taking
  -- overlapping batches wait for each other instead of deadlocking).
  FOR v_sol IN
    SELECT s.ano_solicitacao, s.numero_solicitacao, s.ano_processo, s.numero_processo,
           s.aprovado, s.data_baixa, s.forma
      FROM korva_mat.solicitacao_compra s
     WHERE (s.ano_solicitacao = p_ano_solicitacao AND s.numero_solicitacao = p_numero_solicitacao)
        OR (p_lote AND v_sol.id_solicitacao_lote IS NOT NULL
            AND s.id_solicitacao_lote = v_sol.id_solicitacao_lote)
     ORDER BY s.ano_solicitacao, s.numero_solicitacao
       FOR UPDATE
  LOOP
    IF v_sol.ano_processo IS NOT NULL OR v_sol.numero_processo IS NOT NULL THEN
      RAISE EXCEPTION 'A Solicitação de Compra %/% já foi incluída no Processo de Compra %/% por outro usuário! '
                      'Nenhuma solicitação foi incluída. Por favor, atualize sua tela! ',
                      v_sol.ano_solicitacao, v_sol.numero_solicitacao, v_sol.ano_processo, v_sol.numero_processo
        USING ERRCODE = 'KC001', DETAIL = 'solicitacao_ja_incluida';
    END IF;
    IF coalesce(v_sol.aprovado, 'N') <> 'S' OR v_sol.data_baixa IS NOT NULL OR v_sol.forma <> 1 THEN
      RAISE EXCEPTION 'A Solicitação de Compra %/% não está mais pendente de compra (foi baixada ou '
                      'alterada por outro usuário)! Nenhuma solicitação foi incluída. Por favor, atualize sua tela! ',
                      v_sol.ano_solicitacao, v_sol.numero_solicitacao
        USING ERRCODE = 'KC001', DETAIL = 'solicitacao_nao_pendente';
    END IF;
    v_chaves := v_chaves || ARRAY[[v_sol.ano_solicitacao, v_sol.numero_solicitacao]];
  END LOOP;

  UPDATE /*PRG# 7129*/ korva_mat.solicitacao_compra s
     SET ano_processo = v.ano_processo, numero_processo = v.numero_processo
   WHERE (s.ano_solicitacao, s.numero_solicitacao) IN
         (SELECT v_chaves[i][1], v_chaves[i][2] FROM generate_subscripts(v_chaves, 1) i)
     AND s.ano_processo IS NULL AND s.numero_processo IS NULL;
  GET DIAGNOSTICS v_alterado = ROW_COUNT;
  IF v_alterado <> array_length(v_chaves, 1) THEN
    -- Row-level security hid a request from the update: nothing moves.
    RAISE EXCEPTION 'A Solicitação de Compra %/% não pode ser incluída por este usuário.',
                    p_ano_solicitacao, p_numero_solicitacao
      USING ERRCODE = 'KC005';
  END IF;

  FOR v_material IN
    SELECT DISTINCT s.codigo_material
      FROM korva_mat.solicitacao_compra s
     WHERE (s.ano_solicitacao, s.numero_solicitacao) IN
           (SELECT v_chaves[i][1], v_chaves[i][2] FROM generate_subscripts(v_chaves, 1) i)
     ORDER BY 1
  LOOP
    PERFORM pkg_cotacao_compra_material.gera_cotacao_material(p_id_cotacao_compra, 'M', v_material);
    RETURN NEXT v_material;
  END LOOP;
END
$$;

-- Takes requests of a material out of the quotation's process: the given
-- request, or (without one) every request of the material in the process;
-- a request of a batch takes its whole batch (the batch's requests in this
-- process) with it. For every material touched, an item still asked for by
-- other requests gets the quantity they ask, in each participant's unit, as
-- its requested and purchase quantity (the quantity reason no longer
-- applies); an item nobody asks for any more leaves the quotation. Answers
-- the materials whose items left.
--   * KC001 "encerrada" once the quotation has winners or orders: the prices
--     are no longer being collected.
--   * KC001 when none of those requests is in the process any more (another
--     buyer took them out).
CREATE OR REPLACE FUNCTION pkg_cotacao_compra_material.excluir_solicitacao(
    p_id_cotacao_compra numeric, p_codigo_material numeric,
    p_ano_solicitacao numeric DEFAULT NULL, p_numero_solicitacao numeric DEFAULT NULL)
  RETURNS SETOF numeric
  LANGUAGE plpgsql VOLATILE
AS $$
DECLARE
  v          record;
  v_chaves   numeric[][] := '{}';
  v_sol      record;
  v_material numeric;
  v_materiais numeric[];
BEGIN
  v := pkg_cotacao_compra.bloquear_cotacao(p_id_cotacao_compra);
  IF v.tem_vencedor OR v.tem_ordem THEN
    PERFORM pkg_cotacao_compra.recusar('encerrada');
  END IF;

  FOR v_sol IN
    WITH escolhidas AS (
      SELECT s.ano_solicitacao, s.numero_solicitacao, s.id_solicitacao_lote
        FROM korva_mat.solicitacao_compra s
       WHERE s.ano_processo = v.ano_processo AND s.numero_processo = v.numero_processo
         AND s.codigo_material = p_codigo_material
         AND (p_numero_solicitacao IS NULL
              OR (s.ano_solicitacao = p_ano_solicitacao AND s.numero_solicitacao = p_numero_solicitacao)))
    SELECT s.ano_solicitacao, s.numero_solicitacao
      FROM korva_mat.solicitacao_compra s
     WHERE s.ano_processo = v.ano_processo AND s.numero_processo = v.numero_processo
       AND ((s.ano_solicitacao, s.numero_solicitacao) IN (SELECT e.ano_solicitacao, e.numero_solicitacao
                                                            FROM escolhidas e)
            OR s.id_solicitacao_lote IN (SELECT e.id_solicitacao_lote FROM escolhidas e))
     ORDER BY s.ano_solicitacao, s.numero_solicitacao
       FOR UPDATE
  LOOP
    v_chaves := v_chaves || ARRAY[[v_sol.ano_solicitacao, v_sol.numero_solicitacao]];
  END LOOP;
  IF array_length(v_chaves, 1) IS NULL THEN
    RAISE EXCEPTION 'A solicitação do material % já foi excluída do Processo de Compra %/% por outro usuário! '
                    'Por favor, atualize sua tela! ',
                    p_codigo_material, v.ano_processo, v.numero_processo
      USING ERRCODE = 'KC001', DETAIL = 'solicitacao_ja_excluida';
  END IF;

  SELECT array_agg(DISTINCT s.codigo_material) INTO v_materiais
    FROM korva_mat.solicitacao_compra s
   WHERE (s.ano_solicitacao, s.numero_solicitacao) IN
         (SELECT v_chaves[i][1], v_chaves[i][2] FROM generate_subscripts(v_chaves, 1) i);
  UPDATE korva_mat.solicitacao_compra s
     SET ano_processo = NULL, numero_processo = NULL
   WHERE (s.ano_solicitacao, s.numero_solicitacao) IN
         (SELECT v_chaves[i][1], v_chaves[i][2] FROM generate_subscripts(v_chaves, 1) i);

  FOREACH v_material IN ARRAY v_materiais LOOP
    IF EXISTS (SELECT 1 FROM korva_mat.solicitacao_compra s
                WHERE s.ano_processo = v.ano_processo AND s.numero_processo = v.numero_processo
                  AND s.codigo_material = v_material) THEN
      UPDATE korva_mat.cotacao_compra_material cm
         SET quantidade = q.qtde,
             quantidade_compra = q.qtde,
             valor_total = pkg_cotacao_compra_material.total_item(q.qtde, cm.valor_unitario, cm.tipo_imposto,
                             cm.valor_imposto, cm.percentual_icms, cm.valor_icms_st, cm.valor_desconto,
                             cm.valor_acrescimo),
             justificativa_quantidade = NULL, data_justificativa_qtd = NULL, usuario_justificativa_qtd = NULL
        FROM (SELECT i.id_cotacao_compra_material,
                     pkg_cotacao_compra_material.quantidade_solicitada(p_id_cotacao_compra, v_material,
                                                                       i.codigo_unidade_medida) AS qtde
                FROM korva_mat.cotacao_compra_material i
                JOIN korva_mat.cotacao_compra_fornecedor cf
                  ON cf.id_cotacao_compra_fornecedor = i.id_cotacao_compra_fornecedor
               WHERE cf.id_cotacao_compra = p_id_cotacao_compra
                 AND i.codigo_material = v_material) q
       WHERE cm.id_cotacao_compra_material = q.id_cotacao_compra_material;
    ELSE
      DELETE /*PRG#7131*/ FROM korva_mat.cotacao_compra_material cm
       USING korva_mat.cotacao_compra_fornecedor cf
       WHERE cf.id_cotacao_compra = p_id_cotacao_compra
         AND cm.id_cotacao_compra_fornecedor = cf.id_cotacao_compra_fornecedor
         AND cm.codigo_material = v_material;
      RETURN NEXT v_material;
    END IF;
  END LOOP;
END
$$;

RESET ROLE;
GRANT EXECUTE ON FUNCTION
      pkg_cotacao_compra_material.incluir_solicitacao(numeric, numeric, numeric, boolean),
      pkg_cotacao_compra_material.excluir_solicitacao(numeric, numeric, numeric, numeric)
   TO korva_user;
