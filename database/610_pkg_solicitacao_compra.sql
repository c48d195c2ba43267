-- Purchase requests: the figures of a material shown while a request is
-- typed (stock, consumption, pending requests and orders, last price), the
-- pending-requests rule those figures share with the pending-requests window,
-- and the leaf test of the chart of accounts.
--
-- Stock movements are the daily balances of korva_mat.saldo_estoque; a
-- missing figure counts as 0 everywhere.
SET client_min_messages = warning;
SET ROLE korva;

-- 1 when some account names this one as its parent, else 0 (a leaf).
CREATE OR REPLACE FUNCTION pkg_conta_contabil.possui_filhos(p_codigo_conta_contabil numeric)
  RETURNS numeric
  LANGUAGE sql STABLE
AS $$
  SELECT CASE WHEN EXISTS (SELECT 1 FROM korva_fis.conta_contabil c
                            WHERE c.codigo_conta_pai = p_codigo_conta_contabil)
              THEN 1 ELSE 0 END::numeric
$$;

-- Stock of a material on a day: the balance of the last movement day up to
-- that day, in the warehouse (0 or null: summed over every warehouse).
CREATE OR REPLACE FUNCTION korva_mat.estoque_atual_almoxarifado(
    p_codigo_material numeric, p_codigo_almoxarifado numeric, p_data timestamp)
  RETURNS numeric
  LANGUAGE sql STABLE
AS $$
  SELECT COALESCE(sum(u.saldo), 0)
    FROM (SELECT DISTINCT ON (s.codigo_almoxarifado) s.saldo
            FROM korva_mat.saldo_estoque s
           WHERE s.codigo_material = p_codigo_material
             AND (COALESCE(p_codigo_almoxarifado, 0) = 0
                  OR s.codigo_almoxarifado = p_codigo_almoxarifado)
             AND s.data_saldo <= p_data::date
           ORDER BY s.codigo_almoxarifado, s.data_saldo DESC) u
$$;

-- What left the warehouses of a company (0 or null: every company) from the
-- first day to the last, both included, by day.
CREATE OR REPLACE FUNCTION korva_mat.saidas(
    p_codigo_material numeric, p_data_inicial timestamp, p_data_final timestamp,
    p_codigo_empresa numeric)
  RETURNS numeric
  LANGUAGE sql STABLE
AS $$
  SELECT COALESCE(sum(s.quantidade_saida), 0)
    FROM korva_mat.saldo_estoque s
    JOIN korva_mat.almoxarifado a ON a.codigo_almoxarifado = s.codigo_almoxarifado
   WHERE s.codigo_material = p_codigo_material
     AND (COALESCE(p_codigo_empresa, 0) = 0 OR a.codigo_empresa = p_codigo_empresa)
     AND s.data_saldo BETWEEN p_data_inicial::date AND p_data_final::date
$$;

-- Average monthly consumption over the three whole months before the month
-- of the date.
CREATE OR REPLACE FUNCTION pkg_solicitacao_compra.consumo_medio_trimestre(
    p_codigo_material numeric, p_data timestamp, p_codigo_empresa numeric)
  RETURNS numeric
  LANGUAGE sql STABLE
AS $$
  SELECT round(korva_mat.saidas(p_codigo_material,
                                date_trunc('month', p_data) - interval '3 months',
                                date_trunc('month', p_data) - interval '1 day',
                                p_codigo_empresa) / 3, 4)
$$;

-- The requests still pending for a material on a base day: of the company
-- (0: every company the user may see) and warehouse (0: every warehouse),
-- dated up to that day, approved or awaiting approval and not yet on a
-- purchase order line.
--   With write-off in use every such request is listed, a request written off
--   up to the base day with quantity 0.
--   Without it, the request being typed (year and number) is left out, and so
--   is every request whose purchase process already has a purchase order.
CREATE OR REPLACE FUNCTION pkg_solicitacao_compra.solicitacoes_pendentes(
    p_codigo_material numeric, p_codigo_empresa numeric, p_codigo_almoxarifado numeric,
    p_data_base timestamp, p_ano_solicitacao numeric, p_numero_solicitacao numeric)
  RETURNS TABLE (codigo_empresa numeric, numero_solicitacao numeric, ano_solicitacao numeric,
                 data date, quantidade numeric)
  LANGUAGE sql STABLE
AS $$
  SELECT s.codigo_empresa, s.numero_solicitacao, s.ano_solicitacao, s.data::date,
         CASE WHEN c.baixa = 1 AND s.data_baixa IS NOT NULL
                   AND s.data_baixa::date <= p_data_base::date
              THEN 0::numeric ELSE s.quantidade END
    FROM korva_mat.solicitacao_compra s
   CROSS JOIN (SELECT COALESCE(max(k.utiliza_baixa_solicit_compra), 0) AS baixa
                 FROM korva.config_korva k) c
   WHERE s.codigo_material = p_codigo_material
     AND (COALESCE(p_codigo_empresa, 0) = 0 OR s.codigo_empresa = p_codigo_empresa)
     AND korva.permissao_empresa(s.codigo_empresa) = 1
     AND (COALESCE(p_codigo_almoxarifado, 0) = 0 OR s.codigo_almoxarifado = p_codigo_almoxarifado)
     AND s.data::date <= p_data_base::date
     AND s.aprovado IN ('S', 'P')
     AND s.id_item_compra IS NULL
     AND (c.baixa = 1
          OR ((s.ano_solicitacao, s.numero_solicitacao)
                IS DISTINCT FROM (p_ano_solicitacao, p_numero_solicitacao)
              AND NOT EXISTS (SELECT 1 FROM korva_mat.ordem_compra o
                               WHERE o.ano_processo = s.ano_processo
                                 AND o.numero_processo = s.numero_processo)))
$$;

-- Quantity pending in requests for a material, by the rule above.
CREATE OR REPLACE FUNCTION pkg_solicitacao_compra.quantidade_solicitacao(
    p_codigo_material numeric, p_codigo_almoxarifado numeric, p_codigo_empresa numeric,
    p_data timestamp, p_ano_solicitacao numeric, p_numero_solicitacao numeric)
  RETURNS numeric
  LANGUAGE sql STABLE
AS $$
  SELECT COALESCE(sum(p.quantidade), 0)
    FROM pkg_solicitacao_compra.solicitacoes_pendentes(p_codigo_material, p_codigo_empresa,
           p_codigo_almoxarifado, p_data, p_ano_solicitacao, p_numero_solicitacao) p
$$;

-- Unit price of the material on the latest purchase order of the company
-- issued up to the date; rejected orders do not count.
CREATE OR REPLACE FUNCTION pkg_solicitacao_compra.valor_ultima_compra(
    p_codigo_material numeric, p_data timestamp, p_codigo_empresa numeric)
  RETURNS numeric
  LANGUAGE sql STABLE
AS $$
  SELECT COALESCE((SELECT i.valor_unitario
                     FROM korva_mat.item_compra i
                     JOIN korva_mat.ordem_compra o ON o.ano_ordem_compra = i.ano_ordem_compra
                                                  AND o.numero_ordem_compra = i.numero_ordem_compra
                    WHERE i.codigo_material = p_codigo_material
                      AND (COALESCE(p_codigo_empresa, 0) = 0 OR o.codigo_empresa = p_codigo_empresa)
                      AND o.data_emissao <= p_data::date
                      AND o.aprovado IS DISTINCT FROM 'N'
                    ORDER BY o.data_emissao DESC, o.ano_ordem_compra DESC,
                             o.numero_ordem_compra DESC, i.id_item_compra DESC
                    LIMIT 1), 0)
$$;

-- Quantity of the material ordered and not yet received, on the company's
-- orders that are neither rejected nor written off.
CREATE OR REPLACE FUNCTION pkg_ordem_compra.quantidade_pendente(
    p_codigo_material numeric, p_codigo_empresa numeric)
  RETURNS numeric
  LANGUAGE sql STABLE
AS $$
  SELECT COALESCE(sum(greatest(i.quantidade - i.quantidade_recebida, 0)), 0)
    FROM korva_mat.item_compra i
    JOIN korva_mat.ordem_compra o ON o.ano_ordem_compra = i.ano_ordem_compra
                                 AND o.numero_ordem_compra = i.numero_ordem_compra
   WHERE i.codigo_material = p_codigo_material
     AND (COALESCE(p_codigo_empresa, 0) = 0 OR o.codigo_empresa = p_codigo_empresa)
     AND o.aprovado IS DISTINCT FROM 'N'
     AND o.data_baixa IS NULL
     AND i.aprovado = 1
$$;
