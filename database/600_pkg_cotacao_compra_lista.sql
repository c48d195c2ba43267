-- What the list of purchase processes shows of each process: the purchase
-- state over its purchase orders, its orders as text, and the counts of its
-- quotation. The list opens often and over a whole year, so the facts it
-- needs are kept per process and per quotation by triggers, and only what
-- depends on today's date is decided when the list is read.
SET client_min_messages = warning;
SET ROLE korva;

CREATE INDEX IF NOT EXISTS ix_item_compra_ordem
  ON korva_mat.item_compra (ano_ordem_compra, numero_ordem_compra);
CREATE INDEX IF NOT EXISTS ix_ordem_compra_entregue_ordem
  ON korva_mat.ordem_compra_entregue (ano_ordem_compra, numero_ordem_compra);
CREATE INDEX IF NOT EXISTS ix_cotacao_compra_material_contrato
  ON korva_mat.cotacao_compra_material (id_contrato_fornecedor_item)
  WHERE id_contrato_fornecedor_item IS NOT NULL;

-- ---------------------------------------------------------------------------
-- Facts of the purchase orders of each process.
-- ---------------------------------------------------------------------------
CREATE TABLE IF NOT EXISTS korva_mat.processo_compra_situacao (
  ano_processo            numeric(4)  NOT NULL,
  numero_processo         numeric(10) NOT NULL,
  qtde_ordens             integer     NOT NULL DEFAULT 0,
  baixada_sem_recebimento boolean     NOT NULL DEFAULT false, -- written off with a line never received
  qtde_ordens_em_aberto   integer     NOT NULL DEFAULT 0,     -- neither written off nor fully received
  parcial_entregue        boolean     NOT NULL DEFAULT false, -- open, short line, some delivery
  previsao_min_pendente   date,                               -- sent, not delivered: earliest due date
  previsao_max_pendente   date,                               -- sent, not delivered: latest due date
  qtde_reprovadas         integer     NOT NULL DEFAULT 0,
  aprovada_nao_enviada    boolean     NOT NULL DEFAULT false,
  aguardando_aprovacao    boolean     NOT NULL DEFAULT false,
  ordens                  text,                               -- "year/number; ..." oldest first
  CONSTRAINT pk_processo_compra_situacao PRIMARY KEY (ano_processo, numero_processo)
);

-- Facts of each quotation the list counts.
CREATE TABLE IF NOT EXISTS korva_mat.cotacao_compra_resumo (
  id_cotacao_compra   numeric(10) NOT NULL,
  qtde_participantes  integer     NOT NULL DEFAULT 0,
  qtde_encerradas     integer     NOT NULL DEFAULT 0,
  qtde_itens          integer     NOT NULL DEFAULT 0,
  qtde_itens_contrato integer     NOT NULL DEFAULT 0, -- item rows linked to a contract item
  qtde_historico      integer     NOT NULL DEFAULT 0,
  CONSTRAINT pk_cotacao_compra_resumo PRIMARY KEY (id_cotacao_compra)
);

-- Recomputes the facts of the given processes from their orders.
-- Runs as the owner: buyers read the facts but never write them.
CREATE OR REPLACE FUNCTION korva_mat.atualiza_situacao_processos(p_processos jsonb)
  RETURNS void
  LANGUAGE sql SECURITY DEFINER
  SET search_path = pg_catalog, pg_temp
AS $$
  WITH alvo AS (
    SELECT DISTINCT (x->>0)::numeric AS ano_processo, (x->>1)::numeric AS numero_processo
      FROM jsonb_array_elements(p_processos) x
     WHERE x->>0 IS NOT NULL AND x->>1 IS NOT NULL),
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
           min(o.previsao_entrega) FILTER (WHERE o.enviada = 1 AND NOT o.entregue) AS previsao_min_pendente,
           max(o.previsao_entrega) FILTER (WHERE o.enviada = 1 AND NOT o.entregue) AS previsao_max_pendente,
           count(*) FILTER (WHERE o.aprovado = 'N')::integer AS qtde_reprovadas,
           coalesce(bool_or(o.aprovado = 'S' AND o.enviada = 0), false) AS aprovada_nao_enviada,
           coalesce(bool_or(o.numero_ordem_compra IS NOT NULL AND o.aprovado IS NULL), false)
             AS aguardando_aprovacao,
           string_agg(o.ano_ordem_compra || '/' || o.numero_ordem_compra, '; '
                      ORDER BY o.ano_ordem_compra, o.numero_ordem_compra) AS ordens
      FROM alvo a
      LEFT JOIN ordem o ON o.ano_processo = a.ano_processo AND o.numero_processo = a.numero_processo
     GROUP BY a.ano_processo, a.numero_processo)
  INSERT INTO korva_mat.processo_compra_situacao AS s
         (ano_processo, numero_processo, qtde_ordens, baixada_sem_recebimento, qtde_ordens_em_aberto,
          parcial_entregue, previsao_min_pendente, previsao_max_pendente, qtde_reprovadas,
          aprovada_nao_enviada, aguardando_aprovacao, ordens)
  SELECT f.* FROM fatos f
    JOIN korva_mat.processo_compra p
      ON p.ano_processo = f.ano_processo AND p.numero_processo = f.numero_processo
  ON CONFLICT (ano_processo, numero_processo) DO UPDATE
     SET qtde_ordens = excluded.qtde_ordens,
         baixada_sem_recebimento = excluded.baixada_sem_recebimento,
         qtde_ordens_em_aberto = excluded.qtde_ordens_em_aberto,
         parcial_entregue = excluded.parcial_entregue,
         previsao_min_pendente = excluded.previsao_min_pendente,
         previsao_max_pendente = excluded.previsao_max_pendente,
         qtde_reprovadas = excluded.qtde_reprovadas,
         aprovada_nao_enviada = excluded.aprovada_nao_enviada,
         aguardando_aprovacao = excluded.aguardando_aprovacao,
         ordens = excluded.ordens
$$;

-- Recomputes the counts of the given quotations.
CREATE OR REPLACE FUNCTION korva_mat.atualiza_resumo_cotacoes(p_cotacoes numeric[])
  RETURNS void
  LANGUAGE sql SECURITY DEFINER
  SET search_path = pg_catalog, pg_temp
AS $$
  INSERT INTO korva_mat.cotacao_compra_resumo AS r
         (id_cotacao_compra, qtde_participantes, qtde_encerradas, qtde_itens, qtde_itens_contrato,
          qtde_historico)
  SELECT c.id_cotacao_compra,
         (SELECT count(*) FROM korva_mat.cotacao_compra_fornecedor f
           WHERE f.id_cotacao_compra = c.id_cotacao_compra),
         (SELECT coalesce(sum(f.encerrada), 0) FROM korva_mat.cotacao_compra_fornecedor f
           WHERE f.id_cotacao_compra = c.id_cotacao_compra),
         (SELECT count(*) FROM korva_mat.cotacao_compra_fornecedor f
            JOIN korva_mat.cotacao_compra_material m
              ON m.id_cotacao_compra_fornecedor = f.id_cotacao_compra_fornecedor
           WHERE f.id_cotacao_compra = c.id_cotacao_compra),
         (SELECT count(m.id_contrato_fornecedor_item) FROM korva_mat.cotacao_compra_fornecedor f
            JOIN korva_mat.cotacao_compra_material m
              ON m.id_cotacao_compra_fornecedor = f.id_cotacao_compra_fornecedor
           WHERE f.id_cotacao_compra = c.id_cotacao_compra),
         (SELECT count(*) FROM korva_mat.hist_alt_cotacao_compra h
           WHERE h.id_cotacao_compra = c.id_cotacao_compra)
    FROM korva_mat.cotacao_compra c
   WHERE c.id_cotacao_compra = ANY (p_cotacoes)
  ON CONFLICT (id_cotacao_compra) DO UPDATE
     SET qtde_participantes = excluded.qtde_participantes,
         qtde_encerradas = excluded.qtde_encerradas,
         qtde_itens = excluded.qtde_itens,
         qtde_itens_contrato = excluded.qtde_itens_contrato,
         qtde_historico = excluded.qtde_historico
$$;

-- ---------------------------------------------------------------------------
-- Triggers: one statement recomputes every process or quotation it touched.
-- ---------------------------------------------------------------------------
CREATE OR REPLACE FUNCTION korva_mat.tg_situacao_por_ordem()
  RETURNS trigger
  LANGUAGE plpgsql
AS $$
DECLARE
  v jsonb;
BEGIN
  IF TG_OP = 'INSERT' THEN
    SELECT jsonb_agg(jsonb_build_array(n.ano_processo, n.numero_processo)) INTO v FROM novas n;
  ELSIF TG_OP = 'DELETE' THEN
    SELECT jsonb_agg(jsonb_build_array(o.ano_processo, o.numero_processo)) INTO v FROM antigas o;
  ELSE
    SELECT jsonb_agg(x) INTO v FROM (
      SELECT jsonb_build_array(n.ano_processo, n.numero_processo) x FROM novas n
      UNION SELECT jsonb_build_array(o.ano_processo, o.numero_processo) FROM antigas o) t;
  END IF;
  PERFORM korva_mat.atualiza_situacao_processos(coalesce(v, '[]'));
  RETURN NULL;
END
$$;

-- Lines and deliveries name an order; their process is the order's.
CREATE OR REPLACE FUNCTION korva_mat.tg_situacao_por_linha()
  RETURNS trigger
  LANGUAGE plpgsql
AS $$
DECLARE
  v jsonb;
BEGIN
  IF TG_OP = 'INSERT' THEN
    SELECT jsonb_agg(DISTINCT jsonb_build_array(o.ano_processo, o.numero_processo)) INTO v
      FROM novas n JOIN korva_mat.ordem_compra o
        ON o.ano_ordem_compra = n.ano_ordem_compra AND o.numero_ordem_compra = n.numero_ordem_compra;
  ELSIF TG_OP = 'DELETE' THEN
    SELECT jsonb_agg(DISTINCT jsonb_build_array(o.ano_processo, o.numero_processo)) INTO v
      FROM antigas n JOIN korva_mat.ordem_compra o
        ON o.ano_ordem_compra = n.ano_ordem_compra AND o.numero_ordem_compra = n.numero_ordem_compra;
  ELSE
    SELECT jsonb_agg(DISTINCT jsonb_build_array(o.ano_processo, o.numero_processo)) INTO v
      FROM (SELECT ano_ordem_compra, numero_ordem_compra FROM novas
            UNION SELECT ano_ordem_compra, numero_ordem_compra FROM antigas) n
      JOIN korva_mat.ordem_compra o
        ON o.ano_ordem_compra = n.ano_ordem_compra AND o.numero_ordem_compra = n.numero_ordem_compra;
  END IF;
  PERFORM korva_mat.atualiza_situacao_processos(coalesce(v, '[]'));
  RETURN NULL;
END
$$;

-- Participants, item rows and history rows name their quotation (item rows
-- through their participant).
CREATE OR REPLACE FUNCTION korva_mat.tg_resumo_cotacao()
  RETURNS trigger
  LANGUAGE plpgsql
AS $$
DECLARE
  v numeric[];
BEGIN
  IF TG_TABLE_NAME = 'cotacao_compra_material' THEN
    IF TG_OP = 'INSERT' THEN
      SELECT array_agg(DISTINCT f.id_cotacao_compra) INTO v FROM novas n
        JOIN korva_mat.cotacao_compra_fornecedor f ON f.id_cotacao_compra_fornecedor = n.id_cotacao_compra_fornecedor;
    ELSIF TG_OP = 'DELETE' THEN
      SELECT array_agg(DISTINCT f.id_cotacao_compra) INTO v FROM antigas n
        JOIN korva_mat.cotacao_compra_fornecedor f ON f.id_cotacao_compra_fornecedor = n.id_cotacao_compra_fornecedor;
    ELSE
      SELECT array_agg(DISTINCT f.id_cotacao_compra) INTO v
        FROM (SELECT id_cotacao_compra_fornecedor FROM novas
              UNION SELECT id_cotacao_compra_fornecedor FROM antigas) n
        JOIN korva_mat.cotacao_compra_fornecedor f ON f.id_cotacao_compra_fornecedor = n.id_cotacao_compra_fornecedor;
    END IF;
  ELSIF TG_OP = 'INSERT' THEN
    SELECT array_agg(DISTINCT n.id_cotacao_compra) INTO v FROM novas n;
  ELSIF TG_OP = 'DELETE' THEN
    SELECT array_agg(DISTINCT n.id_cotacao_compra) INTO v FROM antigas n;
  ELSE
    SELECT array_agg(DISTINCT x) INTO v FROM (SELECT id_cotacao_compra x FROM novas
                                              UNION SELECT id_cotacao_compra FROM antigas) t;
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
      ('ordem_compra', 'korva_mat.tg_situacao_por_ordem', 'situacao'),
      ('item_compra', 'korva_mat.tg_situacao_por_linha', 'situacao'),
      ('ordem_compra_entregue', 'korva_mat.tg_situacao_por_linha', 'situacao'),
      ('cotacao_compra_fornecedor', 'korva_mat.tg_resumo_cotacao', 'resumo'),
      ('cotacao_compra_material', 'korva_mat.tg_resumo_cotacao', 'resumo'),
      ('hist_alt_cotacao_compra', 'korva_mat.tg_resumo_cotacao', 'resumo')) AS x(tabela, funcao, nome)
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

-- A new process and a new quotation start with their (empty) facts.
CREATE OR REPLACE FUNCTION korva_mat.tg_resumo_novo()
  RETURNS trigger
  LANGUAGE plpgsql SECURITY DEFINER
  SET search_path = pg_catalog, pg_temp
AS $$
BEGIN
  IF TG_TABLE_NAME = 'processo_compra' THEN
    INSERT INTO korva_mat.processo_compra_situacao (ano_processo, numero_processo)
    VALUES (NEW.ano_processo, NEW.numero_processo) ON CONFLICT DO NOTHING;
  ELSE
    INSERT INTO korva_mat.cotacao_compra_resumo (id_cotacao_compra)
    VALUES (NEW.id_cotacao_compra) ON CONFLICT DO NOTHING;
  END IF;
  RETURN NULL;
END
$$;
DROP TRIGGER IF EXISTS tg_resumo_novo ON korva_mat.processo_compra;
CREATE TRIGGER tg_resumo_novo AFTER INSERT ON korva_mat.processo_compra
  FOR EACH ROW EXECUTE FUNCTION korva_mat.tg_resumo_novo();
DROP TRIGGER IF EXISTS tg_resumo_novo ON korva_mat.cotacao_compra;
CREATE TRIGGER tg_resumo_novo AFTER INSERT ON korva_mat.cotacao_compra
  FOR EACH ROW EXECUTE FUNCTION korva_mat.tg_resumo_novo();

-- The facts go with their process and quotation.
DO $$
BEGIN
  IF NOT EXISTS (SELECT 1 FROM pg_constraint WHERE conname = 'fk_processo_compra_situacao_processo') THEN
    ALTER TABLE korva_mat.processo_compra_situacao
      ADD CONSTRAINT fk_processo_compra_situacao_processo FOREIGN KEY (ano_processo, numero_processo)
      REFERENCES korva_mat.processo_compra (ano_processo, numero_processo) ON DELETE CASCADE;
  END IF;
  IF NOT EXISTS (SELECT 1 FROM pg_constraint WHERE conname = 'fk_cotacao_compra_resumo_cotacao') THEN
    ALTER TABLE korva_mat.cotacao_compra_resumo
      ADD CONSTRAINT fk_cotacao_compra_resumo_cotacao FOREIGN KEY (id_cotacao_compra)
      REFERENCES korva_mat.cotacao_compra (id_cotacao_compra) ON DELETE CASCADE;
  END IF;
END
$$;

REVOKE INSERT, UPDATE, DELETE, TRUNCATE ON korva_mat.processo_compra_situacao,
  korva_mat.cotacao_compra_resumo FROM korva_user;
GRANT SELECT ON korva_mat.processo_compra_situacao, korva_mat.cotacao_compra_resumo TO korva_user;

-- Facts for what existed before the triggers (a first load, a restore).
DO $$
BEGIN
  PERFORM korva_mat.atualiza_situacao_processos(
            coalesce((SELECT jsonb_agg(jsonb_build_array(p.ano_processo, p.numero_processo))
                        FROM korva_mat.processo_compra p
                       WHERE NOT EXISTS (SELECT 1 FROM korva_mat.processo_compra_situacao s
                                          WHERE s.ano_processo = p.ano_processo
                                            AND s.numero_processo = p.numero_processo)), '[]'));
  PERFORM korva_mat.atualiza_resumo_cotacoes(
            coalesce((SELECT array_agg(c.id_cotacao_compra) FROM korva_mat.cotacao_compra c
                       WHERE NOT EXISTS (SELECT 1 FROM korva_mat.cotacao_compra_resumo r
                                          WHERE r.id_cotacao_compra = c.id_cotacao_compra)), '{}'));
END
$$;

-- ---------------------------------------------------------------------------
-- The purchase state rule, on the facts of one process and today's date; the
-- first rule that holds wins, and no rule gives null:
--   9 Baixadas                an order written off has a line with nothing received
--   8 Recebimento Integral    every order is written off or fully received
--   7 Recebimento Parcial     an open order has a short line and a delivery
--   6 Recebimento em Atraso   an order sent, due before today, not delivered
--   5 Aguardando Recebimento  an order sent, due today or later, not delivered
--   4 Reprovado               every order rejected
--   3 Aprovado                an order approved and not sent
--   2 Liberado Aprovação      an order awaiting approval, the purchase closed
--   1 Pendente                no order, or the purchase not closed
-- ---------------------------------------------------------------------------
CREATE OR REPLACE FUNCTION pkg_cotacao_compra.regra_situacao_compra(
    s korva_mat.processo_compra_situacao, p_situacao varchar)
  RETURNS numeric
  LANGUAGE sql STABLE
AS $$
  SELECT CASE
           WHEN s.baixada_sem_recebimento THEN 9
           WHEN s.qtde_ordens > 0 AND s.qtde_ordens_em_aberto = 0 THEN 8
           WHEN s.parcial_entregue THEN 7
           WHEN s.previsao_min_pendente < current_date THEN 6
           WHEN s.previsao_max_pendente >= current_date THEN 5
           WHEN s.qtde_ordens > 0 AND s.qtde_reprovadas = s.qtde_ordens THEN 4
           WHEN s.aprovada_nao_enviada THEN 3
           WHEN s.aguardando_aprovacao AND p_situacao = 'E' THEN 2
           WHEN coalesce(s.qtde_ordens, 0) = 0 OR p_situacao IS DISTINCT FROM 'E' THEN 1
         END
$$;

-- Purchase state of one process.
CREATE OR REPLACE FUNCTION pkg_cotacao_compra.situacao_compra(p_ano_processo numeric,
                                                              p_numero_processo numeric)
  RETURNS numeric
  LANGUAGE sql STABLE
AS $$
  SELECT pkg_cotacao_compra.regra_situacao_compra(s, p.situacao)
    FROM korva_mat.processo_compra p
    LEFT JOIN korva_mat.processo_compra_situacao s
      ON s.ano_processo = p.ano_processo AND s.numero_processo = p.numero_processo
   WHERE p.ano_processo = p_ano_processo AND p.numero_processo = p_numero_processo
$$;
DROP FUNCTION IF EXISTS pkg_cotacao_compra.situacao_compra(numeric, numeric, varchar);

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

-- Purchase orders of a process as "year/number; year/number", oldest first.
CREATE OR REPLACE FUNCTION pkg_cotacao_compra.concatena_ordem_compra(p_ano_processo numeric,
                                                                     p_numero_processo numeric)
  RETURNS text
  LANGUAGE sql STABLE
AS $$
  SELECT s.ordens FROM korva_mat.processo_compra_situacao s
   WHERE s.ano_processo = p_ano_processo AND s.numero_processo = p_numero_processo
$$;
