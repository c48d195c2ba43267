-- What the list of purchase processes shows of each process: the purchase
-- state over its purchase orders, its orders as text, and the counts of its
-- quotation. The list opens often and over a whole year, so the facts it
-- needs are kept per process by triggers, and only what depends on today's
-- date is decided when the list is read.
SET client_min_messages = warning;
SET ROLE korva;

-- ---------------------------------------------------------------------------
-- Facts of each process: of its purchase orders (for the state and the
-- orders' text) and of its quotation (participants, item rows, history), one
-- row per process so the list reads them with a single join.
-- ---------------------------------------------------------------------------
CREATE TABLE IF NOT EXISTS korva_mat.processo_compra_resumo (
  ano_processo            numeric(4)  NOT NULL,
  numero_processo         numeric(10) NOT NULL,
  situacao_recebimento    numeric(1),                         -- 9, 8 or 7, whatever the date
  previsao_pendente       date,                               -- earliest due date of a sent order not delivered
  situacao_sem_entrega    numeric(1)  DEFAULT 1,              -- 4 to 1, when neither of the above
  ordens                  text,                               -- "year/number; ..." oldest first
  id_cotacao_compra       numeric(10),                        -- null while the process has no quotation
  qtde_participantes      integer     NOT NULL DEFAULT 0,
  qtde_encerradas         integer     NOT NULL DEFAULT 0,
  qtde_itens              integer     NOT NULL DEFAULT 0,
  qtde_itens_contrato     integer     NOT NULL DEFAULT 0,     -- item rows linked to a contract item
  qtde_historico          integer     NOT NULL DEFAULT 0,
  CONSTRAINT pk_processo_compra_resumo PRIMARY KEY (ano_processo, numero_processo)
);
CREATE UNIQUE INDEX IF NOT EXISTS uk_processo_compra_resumo_cotacao
  ON korva_mat.processo_compra_resumo (id_cotacao_compra);

-- The purchase state of a process over its purchase orders; the first rule
-- that holds wins, and no rule gives null:
--   9 Baixadas                an order written off has a line with nothing received
--   8 Recebimento Integral    every order is written off or fully received
--   7 Recebimento Parcial     an open order has a short line and a delivery
--   6 Recebimento em Atraso   an order sent, due before today, not delivered
--   5 Aguardando Recebimento  an order sent, due today or later, not delivered
--   4 Reprovado               every order rejected
--   3 Aprovado                an order approved and not sent
--   2 Liberado Aprovação      an order awaiting approval, the purchase closed
--   1 Pendente                no order, or the purchase not closed
-- Only 6 and 5 depend on today's date, and one of them holds exactly when a
-- sent order is not delivered (6 when the earliest such order is overdue).
-- The facts keep the outcome of 9 to 7, that earliest due date, and the
-- outcome of 4 to 1; regra_situacao_compra decides on the day.
--
-- Recomputes the facts of the given processes (years and numbers side by
-- side) from their orders and their own state (open or closed).
-- Runs as the owner: buyers read the facts but never write them.
CREATE OR REPLACE FUNCTION korva_mat.atualiza_situacao_processos(p_anos numeric[], p_numeros numeric[])
  RETURNS void
  LANGUAGE sql SECURITY DEFINER
  SET search_path = pg_catalog, pg_temp
AS $$
  -- Whoever changes these processes at the same time waits here for this
  -- transaction's end, and then works from what it committed (each statement
  -- below reads afresh): otherwise the later write would keep only its own view.
  SELECT 1 FROM korva_mat.processo_compra_resumo s
   WHERE (s.ano_processo, s.numero_processo) IN
         (SELECT x.ano, x.numero FROM unnest(p_anos, p_numeros) x(ano, numero))
   ORDER BY s.ano_processo, s.numero_processo
     FOR UPDATE;

  WITH alvo AS (
    SELECT DISTINCT x.ano AS ano_processo, x.numero AS numero_processo
      FROM unnest(p_anos, p_numeros) x(ano, numero)
     WHERE x.ano IS NOT NULL AND x.numero IS NOT NULL),
  ordem AS (
    SELECT a.ano_processo, a.numero_processo, o.ano_ordem_compra, o.numero_ordem_compra,
           o.data_baixa IS NOT NULL AS baixada, o.enviada, o.previsao_entrega, o.aprovado,
           coalesce(i.sem_recebimento, false) AS sem_recebimento,
           coalesce(i.em_aberto, false) AS em_aberto,
           coalesce(i.parcial, false) AS parcial,
           EXISTS (SELECT 1 FROM korva_mat.ordem_compra_entregue e
                    WHERE e.ano_ordem_compra = o.ano_ordem_compra
                      AND e.numero_ordem_compra = o.numero_ordem_compra) AS entregue
      FROM alvo a
      JOIN korva_mat.ordem_compra o
        ON o.ano_processo = a.ano_processo AND o.numero_processo = a.numero_processo
      LEFT JOIN LATERAL (
             SELECT bool_or(l.quantidade_recebida = 0) AS sem_recebimento,
                    bool_or(l.quantidade_recebida <> l.quantidade) AS em_aberto,
                    bool_or(l.quantidade_recebida < l.quantidade) AS parcial
               FROM korva_mat.item_compra l
              WHERE l.ano_ordem_compra = o.ano_ordem_compra
                AND l.numero_ordem_compra = o.numero_ordem_compra) i ON true),
  fatos AS (
    SELECT a.ano_processo, a.numero_processo,
           count(o.numero_ordem_compra)::integer AS qtde_ordens,
           coalesce(bool_or(o.baixada AND o.sem_recebimento), false) AS baixada_sem_recebimento,
           count(*) FILTER (WHERE NOT o.baixada AND o.em_aberto)::integer AS qtde_ordens_em_aberto,
           coalesce(bool_or(NOT o.baixada AND o.parcial AND o.entregue), false) AS parcial_entregue,
           min(o.previsao_entrega) FILTER (WHERE o.enviada = 1 AND NOT o.entregue) AS previsao_pendente,
           count(*) FILTER (WHERE o.aprovado = 'N')::integer AS qtde_reprovadas,
           coalesce(bool_or(o.aprovado = 'S' AND o.enviada = 0), false) AS aprovada_nao_enviada,
           coalesce(bool_or(o.numero_ordem_compra IS NOT NULL AND o.aprovado IS NULL), false)
             AS aguardando_aprovacao,
           string_agg(o.ano_ordem_compra || '/' || o.numero_ordem_compra, '; '
                      ORDER BY o.ano_ordem_compra, o.numero_ordem_compra) AS ordens
      FROM alvo a
      LEFT JOIN ordem o ON o.ano_processo = a.ano_processo AND o.numero_processo = a.numero_processo
     GROUP BY a.ano_processo, a.numero_processo)
  INSERT INTO korva_mat.processo_compra_resumo AS s
         (ano_processo, numero_processo, situacao_recebimento, previsao_pendente, situacao_sem_entrega,
          ordens)
  SELECT f.ano_processo, f.numero_processo,
         CASE WHEN f.baixada_sem_recebimento THEN 9
              WHEN f.qtde_ordens > 0 AND f.qtde_ordens_em_aberto = 0 THEN 8
              WHEN f.parcial_entregue THEN 7 END,
         f.previsao_pendente,
         CASE WHEN f.qtde_ordens > 0 AND f.qtde_reprovadas = f.qtde_ordens THEN 4
              WHEN f.aprovada_nao_enviada THEN 3
              WHEN f.aguardando_aprovacao AND p.situacao = 'E' THEN 2
              WHEN f.qtde_ordens = 0 OR p.situacao IS DISTINCT FROM 'E' THEN 1 END,
         f.ordens
    FROM fatos f
    JOIN korva_mat.processo_compra p
      ON p.ano_processo = f.ano_processo AND p.numero_processo = f.numero_processo
  ON CONFLICT (ano_processo, numero_processo) DO UPDATE
     SET situacao_recebimento = excluded.situacao_recebimento,
         previsao_pendente = excluded.previsao_pendente,
         situacao_sem_entrega = excluded.situacao_sem_entrega,
         ordens = excluded.ordens
$$;

-- Recomputes the quotation facts of the processes of the given quotations;
-- a quotation that is gone (or moved) leaves its former process without one.
CREATE OR REPLACE FUNCTION korva_mat.atualiza_resumo_cotacoes(p_cotacoes numeric[])
  RETURNS void
  LANGUAGE sql SECURITY DEFINER
  SET search_path = pg_catalog, pg_temp
AS $$
  -- As for the orders' facts: concurrent changes of one quotation take turns.
  SELECT 1 FROM korva_mat.processo_compra_resumo r
   WHERE (r.ano_processo, r.numero_processo) IN
         (SELECT x.ano_processo, x.numero_processo FROM korva_mat.processo_compra_resumo x
           WHERE x.id_cotacao_compra = ANY (p_cotacoes)
          UNION
          SELECT c.ano_processo, c.numero_processo FROM korva_mat.cotacao_compra c
           WHERE c.id_cotacao_compra = ANY (p_cotacoes))
   ORDER BY r.ano_processo, r.numero_processo
     FOR UPDATE;

  UPDATE korva_mat.processo_compra_resumo r
     SET id_cotacao_compra = NULL, qtde_participantes = 0, qtde_encerradas = 0, qtde_itens = 0,
         qtde_itens_contrato = 0, qtde_historico = 0
   WHERE r.id_cotacao_compra = ANY (p_cotacoes)
     AND NOT EXISTS (SELECT 1 FROM korva_mat.cotacao_compra c
                      WHERE c.id_cotacao_compra = r.id_cotacao_compra
                        AND c.ano_processo = r.ano_processo AND c.numero_processo = r.numero_processo);

  UPDATE korva_mat.processo_compra_resumo r
     SET id_cotacao_compra = c.id_cotacao_compra,
         qtde_participantes = f.qtde_participantes,
         qtde_encerradas = f.qtde_encerradas,
         qtde_itens = m.qtde_itens,
         qtde_itens_contrato = m.qtde_itens_contrato,
         qtde_historico = h.qtde_historico
    FROM korva_mat.cotacao_compra c
   CROSS JOIN LATERAL (
           SELECT count(*)::integer AS qtde_participantes,
                  coalesce(sum(f.encerrada), 0)::integer AS qtde_encerradas
             FROM korva_mat.cotacao_compra_fornecedor f
            WHERE f.id_cotacao_compra = c.id_cotacao_compra) f
   CROSS JOIN LATERAL (
           SELECT count(*)::integer AS qtde_itens,
                  count(m.id_contrato_fornecedor_item)::integer AS qtde_itens_contrato
             FROM korva_mat.cotacao_compra_fornecedor f
             JOIN korva_mat.cotacao_compra_material m
               ON m.id_cotacao_compra_fornecedor = f.id_cotacao_compra_fornecedor
            WHERE f.id_cotacao_compra = c.id_cotacao_compra) m
   CROSS JOIN LATERAL (
           SELECT count(*)::integer AS qtde_historico
             FROM korva_mat.hist_alt_cotacao_compra h
            WHERE h.id_cotacao_compra = c.id_cotacao_compra) h
   WHERE c.id_cotacao_compra = ANY (p_cotacoes)
     AND r.ano_processo = c.ano_processo AND r.numero_processo = c.numero_processo
$$;

-- ---------------------------------------------------------------------------
-- Triggers: one statement recomputes every process or quotation it touched.
-- An update recomputes only the rows whose columns feed the facts changed
-- (old and new rows matched by key; a row whose key changed counts as
-- changed): saving prices, quantities or texts costs nothing here and locks
-- no facts row.
-- ---------------------------------------------------------------------------

-- Processes and orders name their process: a new process gets its facts, and
-- opening or closing a purchase changes what its orders mean (rules 2 and 1).
CREATE OR REPLACE FUNCTION korva_mat.tg_situacao_por_processo()
  RETURNS trigger
  LANGUAGE plpgsql
AS $$
DECLARE
  v_anos    numeric[];
  v_numeros numeric[];
BEGIN
  IF TG_OP = 'INSERT' THEN
    SELECT array_agg(n.ano_processo), array_agg(n.numero_processo) INTO v_anos, v_numeros
      FROM (SELECT DISTINCT ano_processo, numero_processo FROM novas) n;
  ELSIF TG_OP = 'DELETE' THEN
    SELECT array_agg(o.ano_processo), array_agg(o.numero_processo) INTO v_anos, v_numeros
      FROM (SELECT DISTINCT ano_processo, numero_processo FROM antigas) o;
  ELSIF TG_TABLE_NAME = 'processo_compra' THEN
    SELECT array_agg(k.ano), array_agg(k.numero) INTO v_anos, v_numeros
      FROM (SELECT DISTINCT x.ano, x.numero
              FROM novas n
              FULL JOIN antigas o
                ON o.ano_processo = n.ano_processo AND o.numero_processo = n.numero_processo
             CROSS JOIN LATERAL (VALUES (n.ano_processo, n.numero_processo),
                                        (o.ano_processo, o.numero_processo)) x(ano, numero)
             WHERE (n.numero_processo IS NULL OR o.numero_processo IS NULL
                    OR n.situacao IS DISTINCT FROM o.situacao)
               AND x.numero IS NOT NULL) k;
  ELSE
    SELECT array_agg(k.ano), array_agg(k.numero) INTO v_anos, v_numeros
      FROM (SELECT DISTINCT x.ano, x.numero
              FROM novas n
              FULL JOIN antigas o
                ON o.ano_ordem_compra = n.ano_ordem_compra AND o.numero_ordem_compra = n.numero_ordem_compra
             CROSS JOIN LATERAL (VALUES (n.ano_processo, n.numero_processo),
                                        (o.ano_processo, o.numero_processo)) x(ano, numero)
             WHERE (n.numero_ordem_compra IS NULL OR o.numero_ordem_compra IS NULL
                    OR (n.ano_processo, n.numero_processo) IS DISTINCT FROM (o.ano_processo, o.numero_processo)
                    OR (n.data_baixa IS NULL) <> (o.data_baixa IS NULL)
                    OR n.enviada IS DISTINCT FROM o.enviada
                    OR n.previsao_entrega IS DISTINCT FROM o.previsao_entrega
                    OR n.aprovado IS DISTINCT FROM o.aprovado)
               AND x.numero IS NOT NULL) k;
  END IF;
  IF v_anos IS NOT NULL THEN
    PERFORM korva_mat.atualiza_situacao_processos(v_anos, v_numeros);
  END IF;
  RETURN NULL;
END
$$;

-- Lines and deliveries name an order; their process is the order's.
CREATE OR REPLACE FUNCTION korva_mat.tg_situacao_por_linha()
  RETURNS trigger
  LANGUAGE plpgsql
AS $$
DECLARE
  v_anos    numeric[];
  v_numeros numeric[];
BEGIN
  IF TG_OP = 'INSERT' THEN
    SELECT array_agg(n.ano_ordem_compra), array_agg(n.numero_ordem_compra) INTO v_anos, v_numeros
      FROM (SELECT DISTINCT ano_ordem_compra, numero_ordem_compra FROM novas) n;
  ELSIF TG_OP = 'DELETE' THEN
    SELECT array_agg(o.ano_ordem_compra), array_agg(o.numero_ordem_compra) INTO v_anos, v_numeros
      FROM (SELECT DISTINCT ano_ordem_compra, numero_ordem_compra FROM antigas) o;
  ELSIF TG_TABLE_NAME = 'item_compra' THEN
    SELECT array_agg(k.ano), array_agg(k.numero) INTO v_anos, v_numeros
      FROM (SELECT DISTINCT x.ano, x.numero
              FROM novas n
              FULL JOIN antigas o ON o.id_item_compra = n.id_item_compra
             CROSS JOIN LATERAL (VALUES (n.ano_ordem_compra, n.numero_ordem_compra),
                                        (o.ano_ordem_compra, o.numero_ordem_compra)) x(ano, numero)
             WHERE (n.id_item_compra IS NULL OR o.id_item_compra IS NULL
                    OR (n.ano_ordem_compra, n.numero_ordem_compra)
                       IS DISTINCT FROM (o.ano_ordem_compra, o.numero_ordem_compra)
                    OR n.quantidade IS DISTINCT FROM o.quantidade
                    OR n.quantidade_recebida IS DISTINCT FROM o.quantidade_recebida)
               AND x.numero IS NOT NULL) k;
  ELSE
    SELECT array_agg(k.ano), array_agg(k.numero) INTO v_anos, v_numeros
      FROM (SELECT DISTINCT x.ano, x.numero
              FROM novas n
              FULL JOIN antigas o ON o.id_ordem_compra_entregue = n.id_ordem_compra_entregue
             CROSS JOIN LATERAL (VALUES (n.ano_ordem_compra, n.numero_ordem_compra),
                                        (o.ano_ordem_compra, o.numero_ordem_compra)) x(ano, numero)
             WHERE (n.id_ordem_compra_entregue IS NULL OR o.id_ordem_compra_entregue IS NULL
                    OR (n.ano_ordem_compra, n.numero_ordem_compra)
                       IS DISTINCT FROM (o.ano_ordem_compra, o.numero_ordem_compra))
               AND x.numero IS NOT NULL) k;
  END IF;
  IF v_anos IS NULL THEN
    RETURN NULL;
  END IF;
  SELECT array_agg(p.ano_processo), array_agg(p.numero_processo) INTO v_anos, v_numeros
    FROM (SELECT DISTINCT o.ano_processo, o.numero_processo
            FROM korva_mat.ordem_compra o
            JOIN unnest(v_anos, v_numeros) x(ano, numero)
              ON o.ano_ordem_compra = x.ano AND o.numero_ordem_compra = x.numero
           WHERE o.numero_processo IS NOT NULL) p;
  IF v_anos IS NOT NULL THEN
    PERFORM korva_mat.atualiza_situacao_processos(v_anos, v_numeros);
  END IF;
  RETURN NULL;
END
$$;

-- Quotations, participants, item rows and history rows name their quotation
-- (item rows through their participant).
CREATE OR REPLACE FUNCTION korva_mat.tg_resumo_cotacao()
  RETURNS trigger
  LANGUAGE plpgsql
AS $$
DECLARE
  v numeric[];
BEGIN
  IF TG_TABLE_NAME = 'cotacao_compra_material' THEN
    -- The participants whose item rows came, went or changed what is counted.
    IF TG_OP = 'INSERT' THEN
      SELECT array_agg(DISTINCT n.id_cotacao_compra_fornecedor) INTO v FROM novas n;
    ELSIF TG_OP = 'DELETE' THEN
      SELECT array_agg(DISTINCT o.id_cotacao_compra_fornecedor) INTO v FROM antigas o;
    ELSE
      SELECT array_agg(DISTINCT x.participante) INTO v
        FROM novas n
        FULL JOIN antigas o ON o.id_cotacao_compra_material = n.id_cotacao_compra_material
       CROSS JOIN LATERAL (VALUES (n.id_cotacao_compra_fornecedor),
                                  (o.id_cotacao_compra_fornecedor)) x(participante)
       WHERE (n.id_cotacao_compra_material IS NULL OR o.id_cotacao_compra_material IS NULL
              OR n.id_cotacao_compra_fornecedor IS DISTINCT FROM o.id_cotacao_compra_fornecedor
              OR (n.id_contrato_fornecedor_item IS NULL) <> (o.id_contrato_fornecedor_item IS NULL))
         AND x.participante IS NOT NULL;
    END IF;
    IF v IS NULL THEN
      RETURN NULL;
    END IF;
    SELECT array_agg(DISTINCT f.id_cotacao_compra) INTO v
      FROM korva_mat.cotacao_compra_fornecedor f
     WHERE f.id_cotacao_compra_fornecedor = ANY (v);
  ELSIF TG_OP = 'INSERT' THEN
    SELECT array_agg(DISTINCT n.id_cotacao_compra) INTO v FROM novas n;
  ELSIF TG_OP = 'DELETE' THEN
    SELECT array_agg(DISTINCT o.id_cotacao_compra) INTO v FROM antigas o;
  ELSIF TG_TABLE_NAME = 'cotacao_compra_fornecedor' THEN
    SELECT array_agg(DISTINCT x.cotacao) INTO v
      FROM novas n
      FULL JOIN antigas o ON o.id_cotacao_compra_fornecedor = n.id_cotacao_compra_fornecedor
     CROSS JOIN LATERAL (VALUES (n.id_cotacao_compra), (o.id_cotacao_compra)) x(cotacao)
     WHERE (n.id_cotacao_compra_fornecedor IS NULL OR o.id_cotacao_compra_fornecedor IS NULL
            OR n.id_cotacao_compra IS DISTINCT FROM o.id_cotacao_compra
            OR n.encerrada IS DISTINCT FROM o.encerrada)
       AND x.cotacao IS NOT NULL;
  ELSIF TG_TABLE_NAME = 'hist_alt_cotacao_compra' THEN
    SELECT array_agg(DISTINCT x.cotacao) INTO v
      FROM novas n
      FULL JOIN antigas o ON o.id_hist_alt_cotacao_compra = n.id_hist_alt_cotacao_compra
     CROSS JOIN LATERAL (VALUES (n.id_cotacao_compra), (o.id_cotacao_compra)) x(cotacao)
     WHERE (n.id_hist_alt_cotacao_compra IS NULL OR o.id_hist_alt_cotacao_compra IS NULL
            OR n.id_cotacao_compra IS DISTINCT FROM o.id_cotacao_compra)
       AND x.cotacao IS NOT NULL;
  ELSE
    SELECT array_agg(DISTINCT x.cotacao) INTO v
      FROM novas n
      FULL JOIN antigas o ON o.id_cotacao_compra = n.id_cotacao_compra
     CROSS JOIN LATERAL (VALUES (n.id_cotacao_compra), (o.id_cotacao_compra)) x(cotacao)
     WHERE (n.id_cotacao_compra IS NULL OR o.id_cotacao_compra IS NULL
            OR (n.ano_processo, n.numero_processo) IS DISTINCT FROM (o.ano_processo, o.numero_processo))
       AND x.cotacao IS NOT NULL;
  END IF;
  IF v IS NOT NULL THEN
    PERFORM korva_mat.atualiza_resumo_cotacoes(v);
  END IF;
  RETURN NULL;
END
$$;

DO $$
DECLARE
  t record;
  e text;
BEGIN
  FOR t IN SELECT * FROM (VALUES
      ('processo_compra', 'korva_mat.tg_situacao_por_processo', 'situacao'),
      ('ordem_compra', 'korva_mat.tg_situacao_por_processo', 'situacao'),
      ('item_compra', 'korva_mat.tg_situacao_por_linha', 'situacao'),
      ('ordem_compra_entregue', 'korva_mat.tg_situacao_por_linha', 'situacao'),
      ('cotacao_compra_fornecedor', 'korva_mat.tg_resumo_cotacao', 'resumo'),
      ('cotacao_compra_material', 'korva_mat.tg_resumo_cotacao', 'resumo'),
      ('hist_alt_cotacao_compra', 'korva_mat.tg_resumo_cotacao', 'resumo'),
      ('cotacao_compra', 'korva_mat.tg_resumo_cotacao', 'resumo')) AS x(tabela, funcao, nome)
  LOOP
    FOREACH e IN ARRAY ARRAY['insert', 'update', 'delete'] LOOP
      EXECUTE format('DROP TRIGGER IF EXISTS %I ON korva_mat.%I', 'tg_' || t.nome || '_' || e, t.tabela);
      EXECUTE format('CREATE TRIGGER %I AFTER %s ON korva_mat.%I REFERENCING %s FOR EACH STATEMENT EXECUTE FUNCTION %s()',
                     'tg_' || t.nome || '_' || e, e, t.tabela,
                     CASE e WHEN 'insert' THEN 'NEW TABLE AS novas'
                            WHEN 'delete' THEN 'OLD TABLE AS antigas'
                            ELSE 'NEW TABLE AS novas OLD TABLE AS antigas' END,
                     t.funcao);
    END LOOP;
  END LOOP;
END
$$;

-- The facts go with their process.
DO $$
BEGIN
  IF NOT EXISTS (SELECT 1 FROM pg_constraint WHERE conname = 'fk_processo_compra_resumo_processo') THEN
    ALTER TABLE korva_mat.processo_compra_resumo
      ADD CONSTRAINT fk_processo_compra_resumo_processo FOREIGN KEY (ano_processo, numero_processo)
      REFERENCES korva_mat.processo_compra (ano_processo, numero_processo) ON DELETE CASCADE;
  END IF;
END
$$;

REVOKE INSERT, UPDATE, DELETE, TRUNCATE ON korva_mat.processo_compra_resumo FROM korva_user;
GRANT SELECT ON korva_mat.processo_compra_resumo TO korva_user;

-- Facts for what existed before the triggers (a first load, a restore).
DO $$
BEGIN
  PERFORM korva_mat.atualiza_situacao_processos(array_agg(p.ano_processo), array_agg(p.numero_processo))
     FROM korva_mat.processo_compra p
    WHERE NOT EXISTS (SELECT 1 FROM korva_mat.processo_compra_resumo s
                       WHERE s.ano_processo = p.ano_processo
                         AND s.numero_processo = p.numero_processo);
  PERFORM korva_mat.atualiza_resumo_cotacoes(
            coalesce((SELECT array_agg(c.id_cotacao_compra) FROM korva_mat.cotacao_compra c
                        JOIN korva_mat.processo_compra_resumo s
                          ON s.ano_processo = c.ano_processo AND s.numero_processo = c.numero_processo
                       WHERE s.id_cotacao_compra IS DISTINCT FROM c.id_cotacao_compra), '{}'));
END
$$;

-- The purchase state on today's date from the facts of a process.
CREATE OR REPLACE FUNCTION pkg_cotacao_compra.regra_situacao_compra(p_situacao_recebimento numeric,
                                                                    p_previsao_pendente date,
                                                                    p_situacao_sem_entrega numeric)
  RETURNS numeric
  LANGUAGE sql STABLE
AS $$
  SELECT coalesce(p_situacao_recebimento,
                  CASE WHEN p_previsao_pendente < current_date THEN 6
                       WHEN p_previsao_pendente IS NOT NULL THEN 5 END,
                  p_situacao_sem_entrega)
$$;

-- Purchase state of one process.
CREATE OR REPLACE FUNCTION pkg_cotacao_compra.situacao_compra(p_ano_processo numeric,
                                                              p_numero_processo numeric)
  RETURNS numeric
  LANGUAGE sql STABLE
AS $$
  SELECT pkg_cotacao_compra.regra_situacao_compra(s.situacao_recebimento, s.previsao_pendente,
                                                  s.situacao_sem_entrega)
    FROM korva_mat.processo_compra_resumo s
   WHERE s.ano_processo = p_ano_processo AND s.numero_processo = p_numero_processo
$$;

-- Label of a purchase state as the list shows it.
CREATE OR REPLACE FUNCTION pkg_cotacao_compra.descricao_situacao_compra(p_codigo numeric)
  RETURNS varchar
  LANGUAGE sql IMMUTABLE
AS $$
  SELECT CASE p_codigo
           WHEN 1 THEN 'Pendente'
           WHEN 2 THEN 'Liberado Aprovação'
           WHEN 3 THEN 'Aprovado'
           WHEN 4 THEN 'Reprovado'
           WHEN 5 THEN 'Aguardando Recebimento'
           WHEN 6 THEN 'Recebimento em Atraso'
           WHEN 7 THEN 'Recebimento Parcial'
           WHEN 8 THEN 'Recebimento Integral'
           ELSE 'Baixadas'
         END::varchar
$$;

-- Item rows of a quotation that come from an item of a supplier contract of
-- the company still valid today. Procedural on purpose: the list calls it
-- only for quotations with contract items, and the planner should cost it
-- as one call, not as the join inside.
CREATE OR REPLACE FUNCTION pkg_cotacao_compra.qtde_itens_contrato_valido(p_id_cotacao_compra numeric,
                                                                         p_codigo_empresa numeric)
  RETURNS integer
  LANGUAGE plpgsql STABLE
AS $$
BEGIN
  RETURN (SELECT count(*)
            FROM korva_mat.cotacao_compra_fornecedor cf
            JOIN korva_mat.cotacao_compra_material cm
              ON cm.id_cotacao_compra_fornecedor = cf.id_cotacao_compra_fornecedor
            JOIN korva_mat.contrato_fornecedor_item ci
              ON ci.id_contrato_fornecedor_item = cm.id_contrato_fornecedor_item
            JOIN korva_mat.contrato_fornecedor ct
              ON ct.id_contrato_fornecedor = ci.id_contrato_fornecedor
           WHERE cf.id_cotacao_compra = p_id_cotacao_compra
             AND ct.data_validade >= current_date
             AND ct.situacao = 'A'
             AND ct.data_baixa IS NULL
             AND ct.codigo_empresa = p_codigo_empresa);
END
$$;

-- Purchase orders of a process as "year/number; year/number", oldest first.
CREATE OR REPLACE FUNCTION pkg_cotacao_compra.concatena_ordem_compra(p_ano_processo numeric,
                                                                     p_numero_processo numeric)
  RETURNS text
  LANGUAGE sql STABLE
AS $$
  SELECT s.ordens FROM korva_mat.processo_compra_resumo s
   WHERE s.ano_processo = p_ano_processo AND s.numero_processo = p_numero_processo
$$;
