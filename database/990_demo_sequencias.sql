-- Keeps every sequence ahead of the keys of the rows loaded with fixed
-- values, so that new rows never collide with them. A sequence is moved
-- only forward and only when its table holds a larger key.
SET client_min_messages = warning;
SET ROLE korva;

DO $$
DECLARE
  r        record;
  v_maximo numeric;
  v_atual  bigint;
  v_chamado boolean;
BEGIN
  FOR r IN
    -- sequences that are the default of a key column
    SELECT n.nspname AS esquema_seq, s.relname AS sequencia,
           tn.nspname AS esquema_tab, t.relname AS tabela, a.attname AS coluna
      FROM pg_catalog.pg_attrdef d
      JOIN pg_catalog.pg_class t      ON t.oid = d.adrelid
      JOIN pg_catalog.pg_namespace tn ON tn.oid = t.relnamespace
      JOIN pg_catalog.pg_attribute a  ON a.attrelid = d.adrelid AND a.attnum = d.adnum
      JOIN pg_catalog.pg_depend dep   ON dep.classid = 'pg_catalog.pg_attrdef'::regclass
                                     AND dep.objid = d.oid
                                     AND dep.refclassid = 'pg_catalog.pg_class'::regclass
      JOIN pg_catalog.pg_class s      ON s.oid = dep.refobjid AND s.relkind = 'S'
      JOIN pg_catalog.pg_namespace n  ON n.oid = s.relnamespace
     WHERE tn.nspname LIKE 'korva%'
    UNION ALL
    -- numbers that the application draws from a sequence itself
    SELECT 'korva_mat', 'sq_numero_processo_compra', 'korva_mat', 'processo_compra', 'numero_processo'
    UNION ALL
    SELECT 'korva_mat', 'sq_solicitacao_compra', 'korva_mat', 'solicitacao_compra', 'numero_solicitacao'
    UNION ALL
    SELECT 'korva_mat', 'sq_ordem_compra', 'korva_mat', 'ordem_compra', 'numero_ordem_compra'
  LOOP
    EXECUTE format('SELECT max(%I) FROM %I.%I', r.coluna, r.esquema_tab, r.tabela) INTO v_maximo;
    CONTINUE WHEN v_maximo IS NULL;
    EXECUTE format('SELECT last_value, is_called FROM %I.%I', r.esquema_seq, r.sequencia)
      INTO v_atual, v_chamado;
    IF v_maximo > v_atual OR (v_maximo = v_atual AND NOT v_chamado) THEN
      PERFORM setval(format('%I.%I', r.esquema_seq, r.sequencia), v_maximo::bigint, true);
    END IF;
  END LOOP;
END
$$;
