-- Package pkg_inconsistencia_contabil: the online accounting check of the
-- purchase documents and the list of what it found.
--
-- A purchase order line is booked on the accounting account of its material's
-- group: the group's stock account for the order's company, else the group's
-- own account. The booking fails when there is no such account, or the
-- account is inactive, belongs to a company that is neither the order's nor
-- its head company (whose chart serves its branches), or is a synthetic account
-- (other accounts name it as their parent). `verifica` raises CTB_ONLINE when
-- a company's orders of a period hold such lines; the error window then calls
-- `grava_inconsistencia` to list them for the session, shows the list, and
-- calls `zera_inconsistencia` to clear it again.
SET client_min_messages = warning;
SET ROLE korva;

-- The inconsistencies of the company's purchase orders issued in the period,
-- one row per order line that cannot be booked.
CREATE OR REPLACE FUNCTION pkg_inconsistencia_contabil.lista_inconsistencias(
    p_codigo_empresa numeric, p_data_inicial date, p_data_final date)
  RETURNS TABLE (codigo_empresa numeric, data date, chave varchar, especie varchar,
                 documento varchar, descricao_erro varchar)
  LANGUAGE sql STABLE
AS $$
  WITH linha AS (
    SELECT o.codigo_empresa, o.data_emissao, i.id_item_compra,
           o.ano_ordem_compra, o.numero_ordem_compra,
           m.codigo_material, m.nome AS nome_material,
           coalesce(gc.conta_estoque, g.conta_contabil) AS codigo_conta
      FROM korva_mat.ordem_compra o
      JOIN korva_mat.item_compra i
        ON i.ano_ordem_compra = o.ano_ordem_compra
       AND i.numero_ordem_compra = o.numero_ordem_compra
      JOIN korva_mat.material m ON m.codigo_material = i.codigo_material
      JOIN korva_mat.grupo g
        ON g.codigo_familia = m.codigo_familia AND g.codigo_grupo = m.codigo_grupo
      LEFT JOIN korva_mat.grupo_conta_contabil gc
        ON gc.codigo_familia = m.codigo_familia AND gc.codigo_grupo = m.codigo_grupo
       AND gc.codigo_empresa = o.codigo_empresa
     WHERE o.codigo_empresa = p_codigo_empresa
       AND o.data_emissao BETWEEN p_data_inicial AND p_data_final
       AND o.data_baixa IS NULL
  )
  SELECT l.codigo_empresa, l.data_emissao,
         l.id_item_compra::varchar,
         'OC'::varchar,
         (l.ano_ordem_compra || '/' || l.numero_ordem_compra)::varchar,
         (CASE
            WHEN c.codigo_conta_contabil IS NULL THEN
              format('Material %s - %s sem conta contábil para a empresa %s.',
                     l.codigo_material, l.nome_material, l.codigo_empresa)
            WHEN NOT l.conta_da_empresa THEN
              format('Conta contábil %s do material %s pertence à empresa %s.',
                     c.conta, l.codigo_material, c.codigo_empresa)
            WHEN c.ativa <> 1 THEN
              format('Conta contábil %s - %s do material %s está inativa.',
                     c.conta, c.descricao, l.codigo_material)
            ELSE
              format('Conta contábil %s - %s do material %s é sintética: lance numa conta analítica.',
                     c.conta, c.descricao, l.codigo_material)
          END)::varchar
    FROM (SELECT l0.*, c0.codigo_empresa = l0.codigo_empresa
                       OR EXISTS (SELECT 1 FROM korva_fis.filial fi
                                   WHERE fi.codigo_empresa = c0.codigo_empresa
                                     AND fi.codigo_empresa_filial = l0.codigo_empresa)
                       AS conta_da_empresa
            FROM linha l0
            LEFT JOIN korva_fis.conta_contabil c0 ON c0.codigo_conta_contabil = l0.codigo_conta) l
    LEFT JOIN korva_fis.conta_contabil c ON c.codigo_conta_contabil = l.codigo_conta
   WHERE c.codigo_conta_contabil IS NULL
      OR NOT l.conta_da_empresa
      OR c.ativa <> 1
      OR EXISTS (SELECT 1 FROM korva_fis.conta_contabil f
                  WHERE f.codigo_conta_pai = c.codigo_conta_contabil)
   ORDER BY 2, 4, 3
$$;

-- The online check: refuses with CTB_ONLINE when the company's orders of the
-- period cannot all be booked.
CREATE OR REPLACE FUNCTION pkg_inconsistencia_contabil.verifica(
    p_codigo_empresa numeric, p_data_inicial date, p_data_final date)
  RETURNS void
  LANGUAGE plpgsql STABLE
AS $$
DECLARE
  v_quantidade integer;
BEGIN
  SELECT count(*) INTO v_quantidade
    FROM pkg_inconsistencia_contabil.lista_inconsistencias(
           p_codigo_empresa, p_data_inicial, p_data_final);
  IF v_quantidade > 0 THEN
    RAISE EXCEPTION 'CTB_ONLINE: % lançamento(s) sem contabilização possível.', v_quantidade
      USING ERRCODE = 'P0001';
  END IF;
END
$$;

-- Records, for this session, the inconsistencies of the session's company on
-- the server's date: the operation that failed the check was rolled back, so
-- the list is read again from the documents as they stand.
CREATE OR REPLACE FUNCTION pkg_inconsistencia_contabil.grava_inconsistencia()
  RETURNS void
  LANGUAGE plpgsql VOLATILE
AS $$
DECLARE
  v_hoje date := current_date;
BEGIN
  DELETE FROM korva_fis.inconsistencia_contabilizacao;
  INSERT INTO korva_fis.inconsistencia_contabilizacao
         (codigo_empresa, data, chave, especie, documento, descricao_erro)
  SELECT l.codigo_empresa, l.data, l.chave, l.especie, l.documento, l.descricao_erro
    FROM pkg_inconsistencia_contabil.lista_inconsistencias(pkg_korva.get_empresa(),
                                                          v_hoje, v_hoje) l;
END
$$;

-- Clears what grava_inconsistencia recorded for this session.
CREATE OR REPLACE FUNCTION pkg_inconsistencia_contabil.zera_inconsistencia()
  RETURNS void
  LANGUAGE plpgsql VOLATILE
AS $$
BEGIN
  DELETE FROM korva_fis.inconsistencia_contabilizacao;
END
$$;
