-- The award state of a quotation as the stored routines of the quotation
-- desk see it, and the lock they all take first.
--
-- Award state: collecting (no winner, no purchase order), awarded (some item
-- row is a winner, no order yet), ordered (the process has purchase orders).
-- Two buyers may have the same quotation open. Every routine that changes
-- participants, item rows, winners or orders first locks the quotation row
-- (korva_mat.cotacao_compra) and then checks the state under that lock, so
-- that of two buyers acting at once the second one sees what the first one
-- did. A screen that shows an older state gets the message that asks the
-- buyer to leave and enter the process again, and nothing is changed.
--
-- SQLSTATEs of the refusals of these routines (the message is always the
-- sentence for the buyer; the DETAIL names the refusal by a key the program
-- maps to its own list, never by the sentence):
--   KC001  the quotation is not in the state the screen showed (another user
--          determined or cancelled the winners, closed or reopened the
--          purchase), or is closed to changes
--   KC002  a business rule refuses the action
--   KC003  purchase orders that can no longer be undone
--   KC004  a currency has no rate on or before the date
--   KC005  a call with arguments that name nothing the caller may change
SET client_min_messages = warning;
SET ROLE korva;

-- The sentences shared by several routines.
CREATE OR REPLACE FUNCTION pkg_cotacao_compra.mensagem(p_chave text)
  RETURNS text
  LANGUAGE sql IMMUTABLE PARALLEL SAFE
AS $$
  SELECT CASE p_chave
    WHEN 'apurado' THEN
      'O Vencedor já foi apurado por outro usuário! Por favor, saia e entre novamente neste Processo de Compra '
      'para Atualizar sua tela! '
    WHEN 'cancelado' THEN
      'O processo de cancelamento da Apuração do Vencedor já foi feito por outro usuário! Por favor, saia e '
      'entre novamente neste Processo de Compra para Atualizar sua tela! '
    WHEN 'fechada' THEN
      'Esta Compra já foi fechada por outro usuário! Por favor, saia e entre novamente neste Processo de Compra '
      'para Atualizar sua tela! '
    WHEN 'reaberta' THEN
      'Esta Compra já foi reaberta por outro usuário! Por favor, saia e entre novamente neste Processo de Compra '
      'para Atualizar sua tela! '
    WHEN 'sem_vencedor' THEN
      'Não é possível Fechar a Compra sem antes Apurar o Vencedor! Por favor, saia e entre novamente neste '
      'Processo de Compra para Atualizar sua tela! '
    WHEN 'encerrada' THEN
      'Não é possível alterar os dados, a cotação está encerrada!'
    WHEN 'proposta_encerrada' THEN
      'Cotação já encerrada por Outro Usuário! Por favor, saia e entre novamente neste Processo de Compra para '
      'Atualizar a sua tela! '
    WHEN 'proposta_reaberta' THEN
      'Cotação já Desfeita por Outro Usuário! Por favor, saia e entre novamente neste Processo de Compra para '
      'Atualizar a sua tela! '
  END
$$;

-- Raises one of the sentences above as a refusal of the given SQLSTATE; its
-- key goes in the DETAIL, where the program reads which refusal it was.
CREATE OR REPLACE FUNCTION pkg_cotacao_compra.recusar(p_chave text, p_sqlstate text DEFAULT 'KC001')
  RETURNS void
  LANGUAGE plpgsql VOLATILE
AS $$
BEGIN
  RAISE EXCEPTION USING MESSAGE = pkg_cotacao_compra.mensagem(p_chave), ERRCODE = p_sqlstate, DETAIL = p_chave;
END
$$;

-- Which item rows of the quotation are winners, as a short text. A screen
-- reads it with the quotation and hands it back to the routine it calls;
-- when the winners changed in between (another buyer determined, cancelled
-- or changed them), the text differs and the routine refuses. Quantities are
-- not part of it: the winners dialog writes its quantities in the same
-- transaction before it calls adicionar_vencedor.
CREATE OR REPLACE FUNCTION pkg_cotacao_compra.versao_apuracao(p_id_cotacao_compra numeric)
  RETURNS text
  LANGUAGE sql STABLE
AS $$
  SELECT md5(coalesce(string_agg(cm.id_cotacao_compra_material::text, ',' ORDER BY cm.id_cotacao_compra_material), ''))
    FROM korva_mat.cotacao_compra_fornecedor cf
    JOIN korva_mat.cotacao_compra_material cm ON cm.id_cotacao_compra_fornecedor = cf.id_cotacao_compra_fornecedor
   WHERE cf.id_cotacao_compra = p_id_cotacao_compra
     AND cm.vencedor = 1
$$;

-- Whether some item row of the quotation is a winner.
CREATE OR REPLACE FUNCTION pkg_cotacao_compra.tem_vencedor(p_id_cotacao_compra numeric)
  RETURNS boolean
  LANGUAGE sql STABLE
AS $$
  SELECT EXISTS (SELECT 1
                   FROM korva_mat.cotacao_compra_fornecedor cf
                   JOIN korva_mat.cotacao_compra_material cm
                     ON cm.id_cotacao_compra_fornecedor = cf.id_cotacao_compra_fornecedor
                  WHERE cf.id_cotacao_compra = p_id_cotacao_compra
                    AND cm.vencedor = 1)
$$;

-- The routines that lock a row and then check what others committed read
-- those commits at READ COMMITTED (the module's level); a caller at a
-- stricter level would read an older picture, so it is refused.
CREATE OR REPLACE FUNCTION pkg_cotacao_compra.exige_read_committed()
  RETURNS void
  LANGUAGE plpgsql STABLE
AS $$
BEGIN
  IF current_setting('transaction_isolation') <> 'read committed' THEN
    RAISE EXCEPTION 'As rotinas da cotação de compra trabalham em transações READ COMMITTED.'
      USING ERRCODE = 'KC005';
  END IF;
END
$$;

-- Locks the quotation for the rest of the caller's transaction and answers
-- what the routines check under the lock: its process and company, the
-- opening date, and whether it has winners and purchase orders.
-- The checks read what other transactions committed before the lock was
-- granted (exige_read_committed).
CREATE OR REPLACE FUNCTION pkg_cotacao_compra.bloquear_cotacao(
    p_id_cotacao_compra numeric,
    OUT ano_processo numeric, OUT numero_processo numeric, OUT codigo_empresa numeric,
    OUT data_abertura date, OUT tem_vencedor boolean, OUT tem_ordem boolean)
  LANGUAGE plpgsql VOLATILE
AS $$
BEGIN
  PERFORM pkg_cotacao_compra.exige_read_committed();
  SELECT c.ano_processo, c.numero_processo INTO ano_processo, numero_processo
    FROM korva_mat.cotacao_compra c
   WHERE c.id_cotacao_compra = p_id_cotacao_compra
     FOR UPDATE;
  IF NOT FOUND THEN
    RAISE EXCEPTION 'Cotação de compra % não encontrada.', p_id_cotacao_compra USING ERRCODE = 'KC005';
  END IF;
  SELECT p.codigo_empresa, p.data_abertura INTO codigo_empresa, data_abertura
    FROM korva_mat.processo_compra p
   WHERE p.ano_processo = bloquear_cotacao.ano_processo AND p.numero_processo = bloquear_cotacao.numero_processo;
  tem_ordem := EXISTS (SELECT 1 FROM korva_mat.ordem_compra o
                        WHERE o.ano_processo = bloquear_cotacao.ano_processo
                          AND o.numero_processo = bloquear_cotacao.numero_processo);
  tem_vencedor := pkg_cotacao_compra.tem_vencedor(p_id_cotacao_compra);
END
$$;

-- The quotation of a purchase process, for the routines called with the
-- process's year and number.
CREATE OR REPLACE FUNCTION pkg_cotacao_compra.cotacao_do_processo(p_ano_processo numeric, p_numero_processo numeric)
  RETURNS numeric
  LANGUAGE plpgsql STABLE
AS $$
DECLARE
  v_id numeric;
BEGIN
  SELECT c.id_cotacao_compra INTO v_id
    FROM korva_mat.cotacao_compra c
   WHERE c.ano_processo = p_ano_processo AND c.numero_processo = p_numero_processo;
  IF v_id IS NULL THEN
    RAISE EXCEPTION 'Processo de compra %/% sem cotação.', p_ano_processo, p_numero_processo
      USING ERRCODE = 'KC005';
  END IF;
  RETURN v_id;
END
$$;

-- Whether the winners are as the screen read them (versao_apuracao; null
-- skips this check) and the quotation is awarded without orders: the state
-- in which winners may be changed and the purchase closed. Refuses with the
-- sentence of what changed; without winners, with p_sem_vencedor's. The
-- screen asks it before it asks the buyer; bloquear_apuracao asks it again
-- under the lock.
CREATE OR REPLACE FUNCTION pkg_cotacao_compra.verifica_apuracao_lida(p_id_cotacao_compra numeric,
                                                                     p_versao_lida text DEFAULT NULL,
                                                                     p_sem_vencedor text DEFAULT 'cancelado')
  RETURNS void
  LANGUAGE plpgsql STABLE
AS $$
BEGIN
  IF EXISTS (SELECT 1 FROM korva_mat.cotacao_compra c
               JOIN korva_mat.ordem_compra o
                 ON o.ano_processo = c.ano_processo AND o.numero_processo = c.numero_processo
              WHERE c.id_cotacao_compra = p_id_cotacao_compra) THEN
    PERFORM pkg_cotacao_compra.recusar('fechada');
  ELSIF NOT pkg_cotacao_compra.tem_vencedor(p_id_cotacao_compra) THEN
    PERFORM pkg_cotacao_compra.recusar(p_sem_vencedor);
  ELSIF p_versao_lida IS NOT NULL
        AND p_versao_lida <> pkg_cotacao_compra.versao_apuracao(p_id_cotacao_compra) THEN
    PERFORM pkg_cotacao_compra.recusar('apurado');
  END IF;
END
$$;

-- Locks the quotation, then checks verifica_apuracao_lida under the lock.
CREATE OR REPLACE FUNCTION pkg_cotacao_compra.bloquear_apuracao(p_id_cotacao_compra numeric,
                                                                p_versao_lida text DEFAULT NULL,
                                                                p_sem_vencedor text DEFAULT 'cancelado')
  RETURNS void
  LANGUAGE plpgsql VOLATILE
AS $$
BEGIN
  PERFORM pkg_cotacao_compra.bloquear_cotacao(p_id_cotacao_compra);
  PERFORM pkg_cotacao_compra.verifica_apuracao_lida(p_id_cotacao_compra, p_versao_lida, p_sem_vencedor);
END
$$;

-- For the saves of prices, participants and items while proposals are
-- collected: holds the quotation against a determination of winners for the
-- rest of the transaction (several saves may hold it at once), and refuses
-- when it already has winners or orders. Every price save starts here, so
-- it costs two reads by key: the lock, then, in a statement of its own (it
-- must see what a buyer who held the lock before us committed), the
-- winning rows through their partial index and the process's orders.
CREATE OR REPLACE FUNCTION pkg_cotacao_compra.verifica_cotacao_aberta(p_id_cotacao_compra numeric)
  RETURNS void
  LANGUAGE plpgsql VOLATILE
AS $$
DECLARE
  v_ano    numeric;
  v_numero numeric;
BEGIN
  SELECT c.ano_processo, c.numero_processo INTO v_ano, v_numero
    FROM korva_mat.cotacao_compra c
   WHERE c.id_cotacao_compra = p_id_cotacao_compra
     FOR SHARE;
  IF NOT FOUND THEN
    RAISE EXCEPTION 'Cotação de compra % não encontrada.', p_id_cotacao_compra USING ERRCODE = 'KC005';
  END IF;
  IF EXISTS (SELECT 1
               FROM korva_mat.cotacao_compra_fornecedor cf
               JOIN korva_mat.cotacao_compra_material cm
                 ON cm.id_cotacao_compra_fornecedor = cf.id_cotacao_compra_fornecedor
              WHERE cf.id_cotacao_compra = p_id_cotacao_compra
                AND cm.vencedor = 1)
     OR EXISTS (SELECT 1 FROM korva_mat.ordem_compra o
                 WHERE o.ano_processo = v_ano AND o.numero_processo = v_numero) THEN
    PERFORM pkg_cotacao_compra.recusar('encerrada');
  END IF;
END
$$;

-- The supplier's current BRC homologation: the key of its latest
-- homologation (by end date) when that one is in force, 0 when it is not or
-- the supplier has none, -1 for no supplier.
CREATE OR REPLACE FUNCTION pkg_cotacao_compra.homologacao_brc_vigente(p_codigo_fornecedor numeric)
  RETURNS numeric
  LANGUAGE sql STABLE
AS $$
  SELECT CASE
           WHEN coalesce(p_codigo_fornecedor, 0) <= 0 THEN -1
           ELSE coalesce((SELECT CASE WHEN upper(v.descricao_situacao) = 'VIGENTE' THEN v.id_homolog_fornecedor ELSE 0 END
                            FROM korva_mat.v_brc_homolog_forncedor v
                           WHERE v.codigo_fornecedor = p_codigo_fornecedor
                           ORDER BY v.data_final DESC, v.id_homolog_fornecedor DESC
                           LIMIT 1), 0)
         END
$$;

-- Whether the supplier may win the material under the BRC rule of the
-- company: always when the company does not enforce it or the material is
-- not tracked (no BRC material type); otherwise only when the supplier's
-- homologation in force covers the material's type.
CREATE OR REPLACE FUNCTION pkg_cotacao_compra.pode_vencer_brc(p_codigo_empresa numeric, p_codigo_fornecedor numeric,
                                                              p_codigo_material numeric)
  RETURNS boolean
  LANGUAGE sql STABLE
AS $$
  SELECT NOT coalesce((SELECT pm.utiliza_normativa_brc = 1 FROM korva_mat.parametro_materiais pm
                        WHERE pm.codigo_empresa = p_codigo_empresa), false)
      OR coalesce((SELECT m.id_tipo_material_brc FROM korva_mat.material m
                    WHERE m.codigo_material = p_codigo_material), 0) <= 0
      OR EXISTS (SELECT 1
                   FROM korva_mat.brc_homolog_fornec_material hm
                   JOIN korva_mat.material m ON m.id_tipo_material_brc = hm.id_tipo_material_brc
                  WHERE m.codigo_material = p_codigo_material
                    AND hm.id_homolog_fornecedor = pkg_cotacao_compra.homologacao_brc_vigente(p_codigo_fornecedor))
$$;

-- Name of a participant as the desk shows it: the supplier's trade name,
-- else its company name.
CREATE OR REPLACE FUNCTION pkg_cotacao_compra.nome_participante(p_codigo_fornecedor numeric)
  RETURNS varchar
  LANGUAGE sql STABLE
AS $$
  SELECT coalesce(nullif(btrim(f.nome_fantasia), ''), f.razao_social)::varchar
    FROM korva_mat.fornecedor f WHERE f.codigo_fornecedor = p_codigo_fornecedor
$$;

-- Refuses while some participant has not closed its proposal, naming them
-- (in upper case, by position).
CREATE OR REPLACE FUNCTION pkg_cotacao_compra.exige_propostas_encerradas(p_id_cotacao_compra numeric)
  RETURNS void
  LANGUAGE plpgsql STABLE
AS $$
DECLARE
  v_nomes text;
BEGIN
  SELECT string_agg(upper(pkg_cotacao_compra.nome_participante(cf.codigo_fornecedor)), '; ' ORDER BY cf.ordem)
    INTO v_nomes
    FROM korva_mat.cotacao_compra_fornecedor cf
   WHERE cf.id_cotacao_compra = p_id_cotacao_compra AND cf.encerrada <> 1;
  IF v_nomes IS NOT NULL THEN
    RAISE EXCEPTION 'Os participantes (%) ainda não encerraram a cotação !', v_nomes
      USING ERRCODE = 'KC002', DETAIL = 'propostas_abertas', HINT = v_nomes;
  END IF;
END
$$;

-- Whether the process still has its purchase orders: without them (another
-- buyer undid the closing) refuses with the sentence that says so. The
-- screen asks it before it asks the buyer; bloquear_ordens under the lock.
CREATE OR REPLACE FUNCTION pkg_cotacao_compra.verifica_ordens(p_ano_processo numeric, p_numero_processo numeric)
  RETURNS void
  LANGUAGE plpgsql STABLE
AS $$
BEGIN
  IF NOT EXISTS (SELECT 1 FROM korva_mat.ordem_compra o
                  WHERE o.ano_processo = p_ano_processo AND o.numero_processo = p_numero_processo) THEN
    PERFORM pkg_cotacao_compra.recusar('reaberta');
  END IF;
END
$$;

-- Locks the quotation of a process that has purchase orders, for the
-- routines that release or undo them; answers the quotation. Without orders
-- refuses as verifica_ordens.
CREATE OR REPLACE FUNCTION pkg_cotacao_compra.bloquear_ordens(p_ano_processo numeric, p_numero_processo numeric)
  RETURNS numeric
  LANGUAGE plpgsql VOLATILE
AS $$
DECLARE
  v_id numeric := pkg_cotacao_compra.cotacao_do_processo(p_ano_processo, p_numero_processo);
BEGIN
  PERFORM pkg_cotacao_compra.bloquear_cotacao(v_id);
  PERFORM pkg_cotacao_compra.verifica_ordens(p_ano_processo, p_numero_processo);
  RETURN v_id;
END
$$;

RESET ROLE;
GRANT EXECUTE ON FUNCTION pkg_cotacao_compra.mensagem(text), pkg_cotacao_compra.recusar(text, text),
      pkg_cotacao_compra.versao_apuracao(numeric), pkg_cotacao_compra.tem_vencedor(numeric),
      pkg_cotacao_compra.bloquear_cotacao(numeric), pkg_cotacao_compra.cotacao_do_processo(numeric, numeric),
      pkg_cotacao_compra.bloquear_apuracao(numeric, text, text), pkg_cotacao_compra.bloquear_ordens(numeric, numeric),
      pkg_cotacao_compra.verifica_cotacao_aberta(numeric), pkg_cotacao_compra.homologacao_brc_vigente(numeric),
      pkg_cotacao_compra.pode_vencer_brc(numeric, numeric, numeric), pkg_cotacao_compra.nome_participante(numeric),
      pkg_cotacao_compra.exige_propostas_encerradas(numeric), pkg_cotacao_compra.exige_read_committed(),
      pkg_cotacao_compra.verifica_apuracao_lida(numeric, text, text), pkg_cotacao_compra.verifica_ordens(numeric, numeric)
   TO korva_user;
