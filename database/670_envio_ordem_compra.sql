-- Sending approved purchase orders to the suppliers: marking an order as
-- sent, and what the printed order says beyond its own columns (the totals
-- as the closing window computes them, who approved it, the purchase
-- conditions it must carry and the requests behind each line).
SET client_min_messages = warning;
SET ROLE korva;

-- Marks an approved purchase order as sent to its supplier today. Runs in
-- the caller's transaction (the sending of one supplier's e-mail commits it
-- together with the queued notification) and locks the order first, so two
-- buyers sending the same order take turns. p_enviada_lida is what the
-- buyer's screen showed: 0 (not sent) refuses an order another user sent in
-- the meantime; 1 is the buyer sending again on purpose; null skips the
-- check. Refused, changing nothing: KC005 an order the caller cannot see,
-- KC001 an order no longer approved or already sent by someone else.
CREATE OR REPLACE FUNCTION pkg_cotacao_compra.marcar_ordem_enviada(p_ano_ordem_compra numeric,
                                                                   p_numero_ordem_compra numeric,
                                                                   p_enviada_lida numeric DEFAULT NULL)
  RETURNS void
  LANGUAGE plpgsql VOLATILE
AS $$
DECLARE
  v record;
BEGIN
  PERFORM pkg_cotacao_compra.exige_read_committed();
  SELECT o.aprovado, o.enviada INTO v
    FROM korva_mat.ordem_compra o
   WHERE o.ano_ordem_compra = p_ano_ordem_compra AND o.numero_ordem_compra = p_numero_ordem_compra
     FOR UPDATE;
  IF NOT FOUND THEN
    RAISE EXCEPTION 'Ordem de Compra %/% não encontrada.', p_ano_ordem_compra, p_numero_ordem_compra
      USING ERRCODE = 'KC005';
  END IF;
  IF v.aprovado IS DISTINCT FROM 'S' THEN
    RAISE EXCEPTION 'A Ordem de Compra %/% não está aprovada! Por favor, saia e entre novamente neste Processo de Compra para Atualizar sua tela! ',
                    p_ano_ordem_compra, p_numero_ordem_compra
      USING ERRCODE = 'KC001';
  END IF;
  IF p_enviada_lida = 0 AND v.enviada = 1 THEN
    RAISE EXCEPTION 'A Ordem de Compra %/% já foi enviada ao fornecedor por outro usuário! Por favor, saia e entre novamente neste Processo de Compra para Atualizar sua tela! ',
                    p_ano_ordem_compra, p_numero_ordem_compra
      USING ERRCODE = 'KC001';
  END IF;
  UPDATE korva_mat.ordem_compra o
     SET enviada = 1, data_envio = current_date
   WHERE o.ano_ordem_compra = p_ano_ordem_compra AND o.numero_ordem_compra = p_numero_ordem_compra;
END
$$;

-- Who approved a purchase order, as printed under it: each approval of the
-- workflow (base table 2, answer 'A', keyed by the order's workflow key) as
-- "employee (user) DD/MM/YYYY HH24:MI" with the order's approval moment,
-- joined by ", " in the order given; without any, the employee of the
-- latest approval recorded for the order outside the workflow. Null when
-- nobody approved it (the order then prints signature lines).
CREATE OR REPLACE FUNCTION korva_mat.aprovadores_ordem_compra(p_ano_ordem_compra numeric,
                                                              p_numero_ordem_compra numeric)
  RETURNS varchar
  LANGUAGE sql STABLE
AS $$
  SELECT coalesce(
           (SELECT string_agg(concat_ws(' ', coalesce(f.nome, h.usuario),
                                        '(' || h.usuario || ')',
                                        to_char(o.data_aprovado, 'DD/MM/YYYY HH24:MI')),
                              ', ' ORDER BY h.data, h.id_historico_workflow)
              FROM korva_ger.historico_workflow h
              LEFT JOIN korva_rh.funcionario f ON f.codigo_funcionario = h.codigo_funcionario
             WHERE h.id_tabela_base = 2
               AND h.chave = o.sequencial_ordem_compra
               AND h.resposta = 'A'),
           (SELECT coalesce(f.nome, a.usuario)
              FROM korva_mat.aprovacao_ordem_compra a
              LEFT JOIN korva_rh.funcionario f ON f.codigo_funcionario = a.codigo_funcionario
             WHERE a.ano_ordem_compra = o.ano_ordem_compra
               AND a.numero_ordem_compra = o.numero_ordem_compra
               AND a.aprovado = 'S'
             ORDER BY a.data DESC, a.id_aprovacao_ordem_compra DESC
             LIMIT 1))::varchar
    FROM korva_mat.ordem_compra o
   WHERE o.ano_ordem_compra = p_ano_ordem_compra AND o.numero_ordem_compra = p_numero_ordem_compra
$$;

-- The purchase conditions a purchase order carries, one "code - description"
-- a line: the company's special conditions when the group and family of one
-- of its approved lines has a special authority level that prints them, else
-- the company's general conditions when one of its authority levels prints
-- them; null when neither applies.
CREATE OR REPLACE FUNCTION korva_mat.condicoes_compra_ordem(p_ano_ordem_compra numeric,
                                                            p_numero_ordem_compra numeric)
  RETURNS varchar
  LANGUAGE sql STABLE
AS $$
  WITH ordem AS (
    SELECT o.codigo_empresa,
           EXISTS (SELECT 1
                     FROM korva_mat.item_compra i
                     JOIN korva_mat.material m ON m.codigo_material = i.codigo_material
                     JOIN korva_mat.alcada_especial ae
                       ON ae.codigo_empresa = o.codigo_empresa
                      AND ae.codigo_familia = m.codigo_familia
                      AND ae.codigo_grupo = m.codigo_grupo
                      AND ae.imprime_condicoes = 1
                    WHERE i.ano_ordem_compra = o.ano_ordem_compra
                      AND i.numero_ordem_compra = o.numero_ordem_compra
                      AND i.aprovado = 1) AS especial,
           EXISTS (SELECT 1 FROM korva_mat.alcada a
                    WHERE a.codigo_empresa = o.codigo_empresa AND a.imprime_condicoes = 1) AS geral
      FROM korva_mat.ordem_compra o
     WHERE o.ano_ordem_compra = p_ano_ordem_compra AND o.numero_ordem_compra = p_numero_ordem_compra)
  SELECT string_agg(left(c.codigo_condicao || ' - ' || c.descricao, 255), E'\n' ORDER BY c.codigo_condicao)::varchar
    FROM ordem
    JOIN korva_mat.condicoes_compra c
      ON c.codigo_empresa = ordem.codigo_empresa
     AND c.tipo = CASE WHEN ordem.especial THEN 'E' WHEN ordem.geral THEN 'G' END
$$;

-- The purchase requests behind an order line, as printed below it: per
-- request the request, its quantity and cost object; the commitment (or the
-- accounting account, with a unified chart of accounts), the requester and,
-- when someone other than its user authorised it, who did; then its note.
-- Null when the company's country leaves the requests off the order (5860)
-- or no request is linked to the line.
CREATE OR REPLACE FUNCTION korva_mat.solicitacoes_item_compra(p_id_item_compra numeric)
  RETURNS varchar
  LANGUAGE sql STABLE
AS $$
  SELECT string_agg(
           concat_ws(E'\n',
             concat_ws('    ',
               'Solicitação: ' || s.ano_solicitacao || ' / ' || s.numero_solicitacao,
               'Quantidade: ' || korva.formata_numero(s.quantidade),
               'Obj. Custo: ' || concat_ws(' - ', s.codigo_objeto_custo, oc.descricao)),
             nullif(concat_ws('    ',
               CASE WHEN s.codigo_empenho IS NOT NULL THEN
                 CASE WHEN cfg.unificado THEN 'Conta Contábil: ' ELSE 'Empenho: ' END
                 || concat_ws(' - ', s.codigo_empenho,
                              CASE WHEN cfg.unificado THEN cc.descricao ELSE em.descricao END)
               END,
               'Solicitante: ' || coalesce(sol.nome, s.codigo_usuario),
               CASE WHEN s.autorizante IS NOT NULL
                     AND upper(btrim(s.autorizante)) IS DISTINCT FROM upper(btrim(s.codigo_usuario))
                    THEN 'Aprovado Eletronicamente por: ' || coalesce(aut.nome, s.autorizante) END), ''),
             'Observação: ' || nullif(btrim(s.observacao), '')),
           E'\n' ORDER BY s.ano_solicitacao, s.numero_solicitacao)::varchar
    FROM korva_mat.solicitacao_compra s
   CROSS JOIN LATERAL (SELECT coalesce((SELECT k.plano_contas_unificado = 1 FROM korva.config_korva k), false)
                                AS unificado,
                              coalesce((SELECT k.codigo_pais_empresa = 5860 FROM korva.config_korva k), false)
                                AS sem_solicitacoes) cfg
    LEFT JOIN korva_ger.objeto_custo oc ON oc.codigo_objeto_custo = s.codigo_objeto_custo
    LEFT JOIN korva_ger.empenho em ON em.codigo_empenho = s.codigo_empenho
    LEFT JOIN LATERAL (SELECT c.descricao FROM korva_fis.conta_contabil c
                        WHERE c.conta = s.codigo_empenho AND c.codigo_empresa = s.codigo_empresa
                        LIMIT 1) cc ON true
    LEFT JOIN korva_rh.funcionario sol ON sol.codigo_funcionario = s.codigo_funcionario
    LEFT JOIN LATERAL (SELECT f.nome FROM korva_rh.funcionario f
                        WHERE upper(btrim(f.username)) = upper(btrim(s.autorizante))
                        LIMIT 1) aut ON true
   WHERE s.id_item_compra = p_id_item_compra
     AND NOT cfg.sem_solicitacoes
$$;

RESET ROLE;
GRANT EXECUTE ON FUNCTION pkg_cotacao_compra.marcar_ordem_enviada(numeric, numeric, numeric),
      korva_mat.aprovadores_ordem_compra(numeric, numeric),
      korva_mat.condicoes_compra_ordem(numeric, numeric),
      korva_mat.solicitacoes_item_compra(numeric)
   TO korva_user;
