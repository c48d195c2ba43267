-- The winners of a quotation: the determination by the winner rule, its
-- cancellation, and the buyer's changes of an item's winners with their
-- justification. Each routine runs in the caller's transaction, locks the
-- quotation first and checks under the lock the award state the screen
-- showed (625_pkg_cotacao_compra_estado.sql); a refusal changes nothing.
SET client_min_messages = warning;
SET ROLE korva;

-- Refuses a participant as winner of a material when the BRC rule of the
-- company does not let it win, naming what it lacks.
CREATE OR REPLACE FUNCTION pkg_cotacao_compra.exige_brc(p_codigo_empresa numeric, p_codigo_fornecedor numeric,
                                                        p_codigo_material numeric)
  RETURNS void
  LANGUAGE plpgsql STABLE
AS $$
DECLARE
  v record;
BEGIN
  IF pkg_cotacao_compra.pode_vencer_brc(p_codigo_empresa, p_codigo_fornecedor, p_codigo_material) THEN
    RETURN;
  END IF;
  IF pkg_cotacao_compra.homologacao_brc_vigente(p_codigo_fornecedor) < 1 THEN
    RAISE EXCEPTION 'ATENÇÃO! O Fornecedor não possui homologação BRC vigente. Por favor verifique.'
      USING ERRCODE = 'KC002', DETAIL = 'brc_sem_homologacao';
  END IF;
  SELECT m.id_tipo_material_brc, b.descricao, f.codigo_fornecedor, f.razao_social INTO v
    FROM korva_mat.material m
    JOIN korva_mat.brc_tipo_material b ON b.id_tipo_material_brc = m.id_tipo_material_brc
   CROSS JOIN korva_mat.fornecedor f
   WHERE m.codigo_material = p_codigo_material AND f.codigo_fornecedor = p_codigo_fornecedor;
  RAISE EXCEPTION 'ATENÇÃO! O Tipo de Material % - % não está homologado para o fornecedor % - %. Por favor verifique.',
                  v.id_tipo_material_brc, v.descricao, v.codigo_fornecedor, v.razao_social
    USING ERRCODE = 'KC002', DETAIL = 'brc_tipo_nao_homologado';
END
$$;

-- The offers the winner rule compares: every item row of the quotation with
-- a total above zero, its total as compared (converted at the rate of the
-- date, rounded to cents, when p_converter), the delivery term for the item
-- and whether the BRC rule lets the participant win it (as pode_vencer_brc).
-- Rates and homologations are looked up once per participant.
CREATE OR REPLACE FUNCTION pkg_cotacao_compra.ofertas_apuracao(p_id_cotacao_compra numeric, p_data date,
                                                               p_converter boolean, p_codigo_empresa numeric)
  RETURNS TABLE (id_cotacao_compra_material numeric, codigo_material numeric, codigo_fornecedor numeric,
                 ordem numeric, prazo numeric, convertido numeric, pode_vencer boolean)
  LANGUAGE sql STABLE
AS $$
  WITH participante AS MATERIALIZED (
    SELECT cf.id_cotacao_compra_fornecedor, cf.codigo_fornecedor, cf.ordem, cf.prazo_entrega,
           CASE WHEN p_converter THEN korva_fin.valor_indice(cf.codigo_moeda, p_data) END AS taxa,
           -- null where the company does not enforce BRC
           CASE WHEN brc.exige THEN pkg_cotacao_compra.homologacao_brc_vigente(cf.codigo_fornecedor) END AS homologacao
      FROM korva_mat.cotacao_compra_fornecedor cf
     CROSS JOIN (SELECT coalesce((SELECT pm.utiliza_normativa_brc = 1 FROM korva_mat.parametro_materiais pm
                                   WHERE pm.codigo_empresa = p_codigo_empresa), false) AS exige) brc
     WHERE cf.id_cotacao_compra = p_id_cotacao_compra)
  SELECT cm.id_cotacao_compra_material, cm.codigo_material, p.codigo_fornecedor, p.ordem,
         coalesce(cm.prazo_entrega, p.prazo_entrega),
         pkg_cotacao_compra_material.total_convertido(cm.valor_total, p.taxa, p_converter),
         p.homologacao IS NULL
           OR coalesce(m.id_tipo_material_brc, 0) <= 0
           OR EXISTS (SELECT 1 FROM korva_mat.brc_homolog_fornec_material hm
                       WHERE hm.id_homolog_fornecedor = p.homologacao
                         AND hm.id_tipo_material_brc = m.id_tipo_material_brc)
    FROM participante p
    JOIN korva_mat.cotacao_compra_material cm ON cm.id_cotacao_compra_fornecedor = p.id_cotacao_compra_fornecedor
    JOIN korva_mat.material m ON m.codigo_material = cm.codigo_material
   WHERE cm.valor_total > 0
$$;

-- Whether the totals are compared converted: when the buyer asks ('S'), and
-- always when the participants quote in more than one currency (totals in
-- different currencies are never compared as they are).
CREATE OR REPLACE FUNCTION pkg_cotacao_compra.converte_apuracao(p_id_cotacao_compra numeric, p_converter varchar)
  RETURNS boolean
  LANGUAGE sql STABLE
AS $$
  SELECT upper(coalesce(p_converter, 'N')) = 'S'
         OR (SELECT count(DISTINCT cf.codigo_moeda) FROM korva_mat.cotacao_compra_fornecedor cf
              WHERE cf.id_cotacao_compra = p_id_cotacao_compra) > 1
$$;

-- The refusals of the determination of winners, the first one raised:
--   * when the quotation already has winners or orders (another buyer
--     determined them): KC001 with the sentence asking to enter again;
--   * with no participant, with participants whose proposal is not closed
--     (named), with a negative total, with an item nobody priced above zero
--     (named), with fewer participants than the company asks for at this
--     value, and with a tracked item no homologated supplier priced: KC002;
--   * with a currency that has no rate up to the date: KC004.
-- The screen asks it before it asks the buyer; apurar_vencedor asks it
-- again under the quotation's lock. Parameters as apurar_vencedor's.
CREATE OR REPLACE FUNCTION pkg_cotacao_compra.verifica_apuracao(p_id_cotacao_compra numeric, p_data_base date,
                                                                p_converter varchar)
  RETURNS void
  LANGUAGE plpgsql STABLE
AS $$
DECLARE
  v           record;
  v_texto     text;
  v_linha     record;
  v_exigidos  numeric;
BEGIN
  SELECT p.codigo_empresa, p.data_abertura,
         EXISTS (SELECT 1 FROM korva_mat.ordem_compra o
                  WHERE o.ano_processo = c.ano_processo AND o.numero_processo = c.numero_processo) AS tem_ordem,
         pkg_cotacao_compra.tem_vencedor(c.id_cotacao_compra) AS tem_vencedor
    INTO v
    FROM korva_mat.cotacao_compra c
    JOIN korva_mat.processo_compra p ON p.ano_processo = c.ano_processo AND p.numero_processo = c.numero_processo
   WHERE c.id_cotacao_compra = p_id_cotacao_compra;
  IF NOT FOUND THEN
    RAISE EXCEPTION 'Cotação de compra % não encontrada.', p_id_cotacao_compra USING ERRCODE = 'KC005';
  END IF;
  IF v.tem_vencedor OR v.tem_ordem THEN
    PERFORM pkg_cotacao_compra.recusar('apurado');
  END IF;

  IF NOT EXISTS (SELECT 1 FROM korva_mat.cotacao_compra_fornecedor cf WHERE cf.id_cotacao_compra = p_id_cotacao_compra) THEN
    RAISE EXCEPTION 'A cotação não possui participantes.' USING ERRCODE = 'KC002', DETAIL = 'sem_participantes';
  END IF;

  PERFORM pkg_cotacao_compra.exige_propostas_encerradas(p_id_cotacao_compra);

  SELECT cm.codigo_material, m.nome, pkg_cotacao_compra.nome_participante(cf.codigo_fornecedor) AS participante
    INTO v_linha
    FROM korva_mat.cotacao_compra_fornecedor cf
    JOIN korva_mat.cotacao_compra_material cm ON cm.id_cotacao_compra_fornecedor = cf.id_cotacao_compra_fornecedor
    JOIN korva_mat.material m ON m.codigo_material = cm.codigo_material
   WHERE cf.id_cotacao_compra = p_id_cotacao_compra AND cm.valor_total < 0
   ORDER BY m.nome, cm.codigo_material, cf.ordem
   LIMIT 1;
  IF FOUND THEN
    RAISE EXCEPTION 'ATENÇÃO: O valor total do material % - % na cotação de % é negativo. Corrija os valores antes de apurar o vencedor.',
                    v_linha.codigo_material, v_linha.nome, v_linha.participante
      USING ERRCODE = 'KC002', DETAIL = 'valor_negativo';
  END IF;

  SELECT m.nome INTO v_texto
    FROM korva_mat.cotacao_compra_fornecedor cf
    JOIN korva_mat.cotacao_compra_material cm ON cm.id_cotacao_compra_fornecedor = cf.id_cotacao_compra_fornecedor
    JOIN korva_mat.material m ON m.codigo_material = cm.codigo_material
   WHERE cf.id_cotacao_compra = p_id_cotacao_compra
   GROUP BY cm.codigo_material, m.nome
  HAVING NOT bool_or(cm.valor_total > 0)
   ORDER BY m.nome, cm.codigo_material
   LIMIT 1;
  IF FOUND THEN
    RAISE EXCEPTION 'ATENÇÃO: Não foi digitado valor em nenhuma cotação para o material %.', v_texto
      USING ERRCODE = 'KC002', DETAIL = 'item_sem_valor', HINT = v_texto;
  END IF;

  -- Minimum participants for the highest proposal total of the quotation.
  SELECT pcp.quantidade_participante INTO v_exigidos
    FROM korva_mat.parametro_cotacao_participante pcp
    JOIN korva_mat.parametro_materiais pm ON pm.id_parametro_materiais = pcp.id_parametro_materiais
   WHERE pm.codigo_empresa = v.codigo_empresa
     AND (SELECT max(coalesce(cf.valor_total, 0)) FROM korva_mat.cotacao_compra_fornecedor cf
           WHERE cf.id_cotacao_compra = p_id_cotacao_compra) BETWEEN pcp.valor_inicial AND pcp.valor_final
   ORDER BY pcp.valor_inicial
   LIMIT 1;
  IF v_exigidos > (SELECT count(cf.valor_total) FROM korva_mat.cotacao_compra_fornecedor cf
                    WHERE cf.id_cotacao_compra = p_id_cotacao_compra) THEN
    RAISE EXCEPTION USING ERRCODE = 'KC002', DETAIL = 'minimo_participantes', HINT = v_exigidos::text,
      MESSAGE = 'ATENÇÃO. De acordo com o valor das cotações deste processo será necessário haver '
                || v_exigidos || ' fornecedores participantes. Por favor, adicione mais participantes ao processo '
                || 'para prosseguir';
  END IF;

  SELECT o.codigo_material, m.nome INTO v_linha
    FROM pkg_cotacao_compra.ofertas_apuracao(p_id_cotacao_compra, coalesce(p_data_base, v.data_abertura),
                                                 pkg_cotacao_compra.converte_apuracao(p_id_cotacao_compra, p_converter),
                                                 v.codigo_empresa) o
    JOIN korva_mat.material m ON m.codigo_material = o.codigo_material
   GROUP BY o.codigo_material, m.nome
  HAVING NOT bool_or(o.pode_vencer)
   ORDER BY m.nome, o.codigo_material
   LIMIT 1;
  IF FOUND THEN
    RAISE EXCEPTION 'ATENÇÃO. Não foi possível obter o Vendedor para o Material (%-%, não há fornecedor(es) informado(s) com homologação BRC Vigente.',
                    v_linha.codigo_material, v_linha.nome
      USING ERRCODE = 'KC002', DETAIL = 'brc_sem_vencedor';
  END IF;
END
$$;

-- Determines the winners of every item of the quotation.
--   p_data_base: the date of the currency rates (the quotation's opening
--     date; that date when null).
--   p_converter: 'S' compares the totals converted to the national currency,
--     'N' as they are (see converte_apuracao).
-- The rule, per item: among the participants whose offer for the item has a
-- total above zero and who may win it under the company's BRC rule (when the
-- company enforces it and the material has a BRC type, only suppliers whose
-- homologation in force covers that type), the lowest total wins, converted
-- at the rate of p_data_base and rounded to cents as the price grid shows it.
-- Ties: the shorter delivery term for the item wins (the item's term, else
-- the proposal's; no term counts as the longest), then the lower position.
-- Every item gets exactly one winner; further winners are the buyer's
-- choice (adicionar_vencedor).
-- Refused, changing nothing, as verifica_apuracao, under the lock.
CREATE OR REPLACE FUNCTION pkg_cotacao_compra.apurar_vencedor(p_id_cotacao_compra numeric, p_data_base date,
                                                              p_converter varchar)
  RETURNS void
  LANGUAGE plpgsql VOLATILE
AS $$
DECLARE
  v           record;
  v_data      date;
  v_converter boolean;
BEGIN
  v := pkg_cotacao_compra.bloquear_cotacao(p_id_cotacao_compra);
  PERFORM pkg_cotacao_compra.verifica_apuracao(p_id_cotacao_compra, p_data_base, p_converter);
  v_data := coalesce(p_data_base, v.data_abertura);
  v_converter := pkg_cotacao_compra.converte_apuracao(p_id_cotacao_compra, p_converter);

  UPDATE korva_mat.cotacao_compra_material cm
     SET vencedor = 1
   WHERE cm.id_cotacao_compra_material IN (
           SELECT DISTINCT ON (o.codigo_material) o.id_cotacao_compra_material
             FROM pkg_cotacao_compra.ofertas_apuracao(p_id_cotacao_compra, v_data, v_converter, v.codigo_empresa) o
            WHERE o.pode_vencer
            ORDER BY o.codigo_material, o.convertido, o.prazo NULLS LAST, o.ordem);
END
$$;

-- Cancels the determination: no item row of the quotation is a winner
-- afterwards. p_versao_lida: the versao_apuracao the screen read (null: not
-- checked). Refused (KC001, nothing changed) when the purchase was closed,
-- when the winners were already cancelled, or when they changed since the
-- screen read them.
CREATE OR REPLACE FUNCTION pkg_cotacao_compra.cancelar_apuracao_vencedor(p_id_cotacao_compra numeric,
                                                                         p_versao_lida text DEFAULT NULL)
  RETURNS void
  LANGUAGE plpgsql VOLATILE
AS $$
BEGIN
  PERFORM pkg_cotacao_compra.bloquear_apuracao(p_id_cotacao_compra, p_versao_lida);
  UPDATE korva_mat.cotacao_compra_material cm
     SET vencedor = 0
    FROM korva_mat.cotacao_compra_fornecedor cf
   WHERE cf.id_cotacao_compra = p_id_cotacao_compra
     AND cm.id_cotacao_compra_fornecedor = cf.id_cotacao_compra_fornecedor
     AND cm.vencedor = 1;
END
$$;

-- The refusals of making a participant the winner of an item that come
-- before the buyer writes a justification, the first one raised: the award
-- as in verifica_apuracao_lida (KC001), the participant's offer missing
-- (KC005) or without a value (KC002). Answers the item row. The screen asks
-- it before it opens the justification; mudar_vencedor asks it again under
-- the lock.
CREATE OR REPLACE FUNCTION pkg_cotacao_compra_material.verifica_mudanca_vencedor(
    p_id_cotacao_compra numeric, p_id_cotacao_compra_fornecedor numeric, p_codigo_material numeric,
    p_versao_lida text DEFAULT NULL,
    OUT id_cotacao_compra_material numeric, OUT valor_total numeric, OUT codigo_fornecedor numeric,
    OUT codigo_empresa numeric)
  LANGUAGE plpgsql STABLE
AS $$
DECLARE
  v_item record;
BEGIN
  PERFORM pkg_cotacao_compra.verifica_apuracao_lida(p_id_cotacao_compra, p_versao_lida);

  SELECT cm.id_cotacao_compra_material, cm.valor_total, cf.codigo_fornecedor,
         korva_mat.empresa_da_cotacao(cf.id_cotacao_compra) AS codigo_empresa
    INTO v_item
    FROM korva_mat.cotacao_compra_fornecedor cf
    JOIN korva_mat.cotacao_compra_material cm ON cm.id_cotacao_compra_fornecedor = cf.id_cotacao_compra_fornecedor
   WHERE cf.id_cotacao_compra_fornecedor = p_id_cotacao_compra_fornecedor
     AND cf.id_cotacao_compra = p_id_cotacao_compra
     AND cm.codigo_material = p_codigo_material;
  IF NOT FOUND THEN
    RAISE EXCEPTION 'O participante % não cotou o material % nesta cotação.', p_id_cotacao_compra_fornecedor,
                    p_codigo_material
      USING ERRCODE = 'KC005';
  END IF;
  IF v_item.valor_total <= 0 THEN
    RAISE EXCEPTION 'Este fornecedor não poderá ser o vencedor, pois não foram digitados os valores para o mesmo !'
      USING ERRCODE = 'KC002', DETAIL = 'participante_sem_valor';
  END IF;
  id_cotacao_compra_material := v_item.id_cotacao_compra_material;
  valor_total := v_item.valor_total;
  codigo_fornecedor := v_item.codigo_fornecedor;
  codigo_empresa := v_item.codigo_empresa;
END
$$;

-- Makes a participant the only winner of an item, with the buyer's
-- justification (at least 15 characters besides leading and trailing
-- blanks; kept as typed). The change goes into the item's change log
-- (field VENCEDOR: the previous winners' supplier codes, the new one's, and
-- the justification as the observation).
-- p_versao_lida: the versao_apuracao the screen read (null: not checked).
-- Refused, changing nothing: KC001 when the purchase was closed, the winners
-- cancelled or changed since the screen read them; KC002 when the
-- participant priced nothing for the item, the justification is missing or
-- short, or the BRC rule does not let the participant win; KC005 when the
-- participant or the item is not in the quotation.
CREATE OR REPLACE FUNCTION pkg_cotacao_compra_material.mudar_vencedor(
    p_id_cotacao_compra numeric, p_id_cotacao_compra_fornecedor numeric, p_codigo_material numeric,
    p_justificativa varchar, p_versao_lida text DEFAULT NULL)
  RETURNS void
  LANGUAGE plpgsql VOLATILE
AS $$
DECLARE
  v_item      record;
  v_anteriores text;
BEGIN
  PERFORM pkg_cotacao_compra.bloquear_cotacao(p_id_cotacao_compra);
  v_item := pkg_cotacao_compra_material.verifica_mudanca_vencedor(p_id_cotacao_compra, p_id_cotacao_compra_fornecedor,
                                                                 p_codigo_material, p_versao_lida);
  IF coalesce(btrim(p_justificativa), '') = '' THEN
    RAISE EXCEPTION 'É necessário informar a justificativa!' USING ERRCODE = 'KC002', DETAIL = 'justificativa_vazia';
  END IF;
  IF length(btrim(p_justificativa)) < 15 THEN
    RAISE EXCEPTION 'A justificativa deve ter no minimo 15 caracteres' USING ERRCODE = 'KC002', DETAIL = 'justificativa_curta';
  END IF;
  PERFORM pkg_cotacao_compra.exige_brc(v_item.codigo_empresa, v_item.codigo_fornecedor, p_codigo_material);

  SELECT string_agg(cf.codigo_fornecedor::text, ', ' ORDER BY cf.ordem) INTO v_anteriores
    FROM korva_mat.cotacao_compra_fornecedor cf
    JOIN korva_mat.cotacao_compra_material cm ON cm.id_cotacao_compra_fornecedor = cf.id_cotacao_compra_fornecedor
   WHERE cf.id_cotacao_compra = p_id_cotacao_compra AND cm.codigo_material = p_codigo_material AND cm.vencedor = 1;

  UPDATE korva_mat.cotacao_compra_material cm
     SET vencedor = CASE WHEN cm.id_cotacao_compra_material = v_item.id_cotacao_compra_material THEN 1 ELSE 0 END
    FROM korva_mat.cotacao_compra_fornecedor cf
   WHERE cf.id_cotacao_compra = p_id_cotacao_compra
     AND cm.id_cotacao_compra_fornecedor = cf.id_cotacao_compra_fornecedor
     AND cm.codigo_material = p_codigo_material
     AND cm.vencedor <> CASE WHEN cm.id_cotacao_compra_material = v_item.id_cotacao_compra_material THEN 1 ELSE 0 END;

  INSERT INTO korva_mat.cotacao_compra_material_log (id_cotacao_compra_material, nome_campo, valor_anterior,
         valor_atual, observacao)
  VALUES (v_item.id_cotacao_compra_material, 'VENCEDOR', v_anteriores, v_item.codigo_fornecedor::text,
          p_justificativa);
END
$$;

-- Sets the winners of one item as the winners dialog left them: the
-- helper-table list (korva.clausula_in, filled by the caller in this
-- session) key 0 holds the participants (id_cotacao_compra_fornecedor) to
-- be winners of the item, key 2 those not to be, key 1 the item's material
-- (which must be p_codigo_material). Participants in neither list keep what
-- they were. Each row whose winner flag changes gets a change-log row
-- (field VENCEDOR, 0/1, the justification as the observation).
-- p_versao_lida: the versao_apuracao the screen read (null: not checked).
-- Refused, changing nothing: KC001 as mudar_vencedor; KC002 without a
-- justification, for a new winner that priced nothing or that the BRC rule
-- does not let win, when no winner would be left, and when more than one
-- would be left while the company does not allow several winners
-- (PERMITE_VARIOS_VENCEDORES); KC005 for lists naming other items or
-- participants.
CREATE OR REPLACE FUNCTION pkg_cotacao_compra_material.adicionar_vencedor(
    p_id_cotacao_compra numeric, p_codigo_material numeric, p_justificativa varchar,
    p_versao_lida text DEFAULT NULL)
  RETURNS void
  LANGUAGE plpgsql VOLATILE
AS $$
DECLARE
  v_empresa  numeric;
  v_novos    numeric[];
  v_fora     numeric[];
  v_linha    record;
  v_restam   integer;
BEGIN
  PERFORM pkg_cotacao_compra.bloquear_apuracao(p_id_cotacao_compra, p_versao_lida);
  v_empresa := korva_mat.empresa_da_cotacao(p_id_cotacao_compra);

  IF EXISTS (SELECT 1 FROM korva.clausula_in c
              WHERE c.chave = 1 AND c.numero IS DISTINCT FROM p_codigo_material) THEN
    RAISE EXCEPTION 'A lista de vencedores é de outro material que não o %.', p_codigo_material
      USING ERRCODE = 'KC005';
  END IF;
  SELECT coalesce(array_agg(DISTINCT c.numero) FILTER (WHERE c.chave = 0), '{}'),
         coalesce(array_agg(DISTINCT c.numero) FILTER (WHERE c.chave = 2), '{}')
    INTO v_novos, v_fora
    FROM korva.clausula_in c
   WHERE c.chave IN (0, 2);
  IF v_novos && v_fora THEN
    RAISE EXCEPTION 'Um participante não pode estar entre os vencedores e os não vencedores ao mesmo tempo.'
      USING ERRCODE = 'KC005';
  END IF;
  IF EXISTS (SELECT 1 FROM unnest(v_novos || v_fora) x(id)
              WHERE NOT EXISTS (SELECT 1
                                  FROM korva_mat.cotacao_compra_fornecedor cf
                                  JOIN korva_mat.cotacao_compra_material cm
                                    ON cm.id_cotacao_compra_fornecedor = cf.id_cotacao_compra_fornecedor
                                 WHERE cf.id_cotacao_compra_fornecedor = x.id
                                   AND cf.id_cotacao_compra = p_id_cotacao_compra
                                   AND cm.codigo_material = p_codigo_material)) THEN
    RAISE EXCEPTION 'A lista de vencedores nomeia participantes que não cotaram o material % nesta cotação.',
                    p_codigo_material
      USING ERRCODE = 'KC005';
  END IF;
  IF coalesce(btrim(p_justificativa), '') = '' THEN
    RAISE EXCEPTION 'É necessário informar a justificativa por adicionar/remover vencedores no Processo de Compra!'
      USING ERRCODE = 'KC002', DETAIL = 'justificativa_vazia';
  END IF;

  FOR v_linha IN
    SELECT cf.codigo_fornecedor, cm.valor_total, cm.vencedor
      FROM korva_mat.cotacao_compra_fornecedor cf
      JOIN korva_mat.cotacao_compra_material cm ON cm.id_cotacao_compra_fornecedor = cf.id_cotacao_compra_fornecedor
     WHERE cf.id_cotacao_compra_fornecedor = ANY (v_novos) AND cm.codigo_material = p_codigo_material
     ORDER BY cf.ordem
  LOOP
    IF v_linha.valor_total <= 0 THEN
      RAISE EXCEPTION 'Este fornecedor não poderá ser o vencedor, pois não foram digitados os valores para o mesmo !'
        USING ERRCODE = 'KC002', DETAIL = 'participante_sem_valor';
    END IF;
    IF v_linha.vencedor <> 1 THEN
      PERFORM pkg_cotacao_compra.exige_brc(v_empresa, v_linha.codigo_fornecedor, p_codigo_material);
    END IF;
  END LOOP;

  SELECT count(*) INTO v_restam
    FROM korva_mat.cotacao_compra_fornecedor cf
    JOIN korva_mat.cotacao_compra_material cm ON cm.id_cotacao_compra_fornecedor = cf.id_cotacao_compra_fornecedor
   WHERE cf.id_cotacao_compra = p_id_cotacao_compra
     AND cm.codigo_material = p_codigo_material
     AND (cf.id_cotacao_compra_fornecedor = ANY (v_novos)
          OR (cm.vencedor = 1 AND NOT cf.id_cotacao_compra_fornecedor = ANY (v_fora)));
  IF v_restam = 0 THEN
    RAISE EXCEPTION 'É necessário manter pelo menos um vencedor para o material.' USING ERRCODE = 'KC002', DETAIL = 'sem_vencedor_no_item';
  END IF;
  IF v_restam > 1 AND NOT coalesce((SELECT pm.permite_varios_vencedores = 1 FROM korva_mat.parametro_materiais pm
                                     WHERE pm.codigo_empresa = v_empresa), false) THEN
    RAISE EXCEPTION 'Este processo de compra não permite mais de um vencedor por material.' USING ERRCODE = 'KC002', DETAIL = 'um_vencedor_por_item';
  END IF;

  WITH mudou AS (
    UPDATE korva_mat.cotacao_compra_material cm
       SET vencedor = CASE WHEN cm.id_cotacao_compra_fornecedor = ANY (v_novos) THEN 1 ELSE 0 END
     WHERE cm.codigo_material = p_codigo_material
       AND cm.id_cotacao_compra_fornecedor = ANY (v_novos || v_fora)
       AND cm.vencedor <> CASE WHEN cm.id_cotacao_compra_fornecedor = ANY (v_novos) THEN 1 ELSE 0 END
    RETURNING cm.id_cotacao_compra_material, cm.vencedor)
  INSERT INTO korva_mat.cotacao_compra_material_log (id_cotacao_compra_material, nome_campo, valor_anterior,
         valor_atual, observacao)
  SELECT m.id_cotacao_compra_material, 'VENCEDOR', (1 - m.vencedor)::text, m.vencedor::text, p_justificativa
    FROM mudou m;
END
$$;

RESET ROLE;
GRANT EXECUTE ON FUNCTION pkg_cotacao_compra.ofertas_apuracao(numeric, date, boolean, numeric),
      pkg_cotacao_compra.exige_brc(numeric, numeric, numeric),
      pkg_cotacao_compra.converte_apuracao(numeric, varchar),
      pkg_cotacao_compra.verifica_apuracao(numeric, date, varchar),
      pkg_cotacao_compra_material.verifica_mudanca_vencedor(numeric, numeric, numeric, text),
      pkg_cotacao_compra.apurar_vencedor(numeric, date, varchar),
      pkg_cotacao_compra.cancelar_apuracao_vencedor(numeric, text),
      pkg_cotacao_compra_material.mudar_vencedor(numeric, numeric, numeric, varchar, text),
      pkg_cotacao_compra_material.adicionar_vencedor(numeric, numeric, varchar, text)
   TO korva_user;
