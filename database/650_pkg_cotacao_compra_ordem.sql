-- Closing a purchase: the purchase orders of the winners with their lines
-- and instalments, their release for approval, the undoing of the closing,
-- the propagation of changed proposal terms to orders already generated,
-- and the payment-condition text printed on an order.
--
-- Every routine is called with the process's year and number, runs in the
-- caller's transaction and locks the process's quotation first
-- (625_pkg_cotacao_compra_estado.sql), so two buyers closing, releasing or
-- undoing at once take turns and the second sees what the first did.
-- Due dates are moved to working days by pkg_financeiro.vencimento_prorrogado.
SET client_min_messages = warning;
SET ROLE korva;

-- The amounts of a purchase order, as its instalments must add up and as the
-- order prints them at its foot: the approved lines' goods values each
-- rounded to cents, their ICMS (quantity times unit price times its ICMS
-- percentage) each rounded to cents, their tax substitution, and the order's
-- IPI, freight, discounts and surcharges; the total is their sum (goods plus
-- IPI, ICMS, substitution and freight, less discounts, plus surcharges)
-- rounded to cents. Only approved lines count.
CREATE OR REPLACE FUNCTION pkg_cotacao_compra.totais_ordem_compra(p_ano_ordem_compra numeric,
                                                                  p_numero_ordem_compra numeric)
  RETURNS TABLE (subtotal numeric, icms numeric, st numeric, ipi numeric, frete numeric,
                 descontos numeric, acrescimos numeric, total numeric)
  LANGUAGE sql STABLE
AS $$
  SELECT coalesce(l.subtotal, 0), coalesce(l.icms, 0), coalesce(l.st, 0), o.ipi, o.frete,
         o.valor_descontos, o.valor_acrescimos,
         round(coalesce(l.subtotal, 0) + o.ipi + coalesce(l.icms, 0) + coalesce(l.st, 0) + o.frete
               - o.valor_descontos + o.valor_acrescimos, 2)
    FROM korva_mat.ordem_compra o
    LEFT JOIN LATERAL (
           SELECT sum(round(i.valor_total, 2)) AS subtotal,
                  sum(round(i.quantidade * i.valor_unitario * i.percentual_icms / 100, 2)) AS icms,
                  sum(coalesce(i.valor_icms_st, 0)) AS st
             FROM korva_mat.item_compra i
            WHERE i.ano_ordem_compra = o.ano_ordem_compra
              AND i.numero_ordem_compra = o.numero_ordem_compra
              AND i.aprovado = 1) l ON true
   WHERE o.ano_ordem_compra = p_ano_ordem_compra AND o.numero_ordem_compra = p_numero_ordem_compra
$$;

-- What the instalments of a purchase order must add up to.
CREATE OR REPLACE FUNCTION pkg_cotacao_compra.total_ordem_compra(p_ano_ordem_compra numeric,
                                                                 p_numero_ordem_compra numeric)
  RETURNS numeric
  LANGUAGE sql STABLE
AS $$
  SELECT t.total FROM pkg_cotacao_compra.totais_ordem_compra(p_ano_ordem_compra, p_numero_ordem_compra) t
$$;

-- Refuses a supplier's payment term that cannot make instalments: none
-- given, one without instalments, or one whose percentages do not add up to
-- 100.
CREATE OR REPLACE FUNCTION pkg_cotacao_compra.exige_condicao_pagamento(p_id_condicao_pagamento_compra numeric,
                                                                       p_codigo_fornecedor numeric)
  RETURNS void
  LANGUAGE plpgsql STABLE
AS $$
DECLARE
  v record;
BEGIN
  IF p_id_condicao_pagamento_compra IS NULL THEN
    RAISE EXCEPTION 'O fornecedor % - % não informou a condição de pagamento na proposta.',
                    p_codigo_fornecedor, pkg_cotacao_compra.nome_participante(p_codigo_fornecedor)
      USING ERRCODE = 'KC002', DETAIL = 'sem_condicao_pagamento';
  END IF;
  SELECT c.descricao, sum(ci.percentual_pagamento) AS percentual,
         count(ci.id_condicao_pagamento_compra_i) AS parcelas
    INTO v
    FROM korva_mat.condicao_pagamento_compra c
    LEFT JOIN korva_mat.condicao_pagamento_compra_item ci
      ON ci.id_condicao_pagamento_compra = c.id_condicao_pagamento_compra
   WHERE c.id_condicao_pagamento_compra = p_id_condicao_pagamento_compra
   GROUP BY c.descricao;
  IF coalesce(v.parcelas, 0) = 0 THEN
    RAISE EXCEPTION 'Atenção! Não existem Parcelas cadastradas para a Condição de Pagamento % - % do fornecedor % - %.',
                    p_id_condicao_pagamento_compra, coalesce(v.descricao, ''), p_codigo_fornecedor,
                    pkg_cotacao_compra.nome_participante(p_codigo_fornecedor)
      USING ERRCODE = 'KC002', DETAIL = 'condicao_sem_parcelas';
  END IF;
  IF v.percentual <> 100 THEN
    RAISE EXCEPTION USING ERRCODE = 'KC002', DETAIL = 'condicao_nao_soma_100', MESSAGE = format(
      'As parcelas da Condição de Pagamento %s - %s somam %s%% e não 100%%. Corrija a condição de pagamento.',
      p_id_condicao_pagamento_compra, v.descricao, korva.formata_numero(v.percentual));
  END IF;
END
$$;

-- (Re)makes the instalments of an order (korva_mat.pagamento_compra of its
-- process and supplier) from the order's payment term and total: one per
-- payment form of the term, its share of the total rounded to cents and the
-- rounding remainder on the last one (by due date), so they add up to the
-- total to the cent. A form that carries a date falls due on the term's
-- date for it; the others on the issue date plus the form's days plus the
-- days until the expected delivery; each due date is then moved to the
-- company's next working day. Refused (KC002) for an order without a
-- payment term, a term without instalments or whose percentages do not add
-- up to 100.
CREATE OR REPLACE FUNCTION pkg_cotacao_compra.gera_parcelas(p_ano_ordem_compra numeric, p_numero_ordem_compra numeric)
  RETURNS void
  LANGUAGE plpgsql VOLATILE
AS $$
DECLARE
  o       record;
  v_total numeric;
BEGIN
  SELECT oc.* INTO o
    FROM korva_mat.ordem_compra oc
   WHERE oc.ano_ordem_compra = p_ano_ordem_compra AND oc.numero_ordem_compra = p_numero_ordem_compra;
  IF NOT FOUND THEN
    RAISE EXCEPTION 'Ordem de compra %/% não encontrada.', p_ano_ordem_compra, p_numero_ordem_compra
      USING ERRCODE = 'KC005';
  END IF;
  PERFORM pkg_cotacao_compra.exige_condicao_pagamento(o.id_condicao_pagamento_compra, o.codigo_fornecedor);

  v_total := o.valor_total;
  DELETE FROM korva_mat.pagamento_compra p
   WHERE p.ano_processo = o.ano_processo AND p.numero_processo = o.numero_processo
     AND p.codigo_fornecedor = o.codigo_fornecedor;

  INSERT INTO korva_mat.pagamento_compra (ano_processo, numero_processo, codigo_fornecedor, codigo_forma_pagamento,
         data_vencimento, valor_parcela)
  SELECT o.ano_processo, o.numero_processo, o.codigo_fornecedor, x.codigo_forma_pagamento, x.vencimento,
         CASE WHEN x.ultima
              THEN v_total - coalesce(sum(round(v_total * x.percentual / 100, 2))
                                        OVER (ORDER BY x.vencimento, x.codigo_forma_pagamento
                                              ROWS BETWEEN UNBOUNDED PRECEDING AND 1 PRECEDING), 0)
              ELSE round(v_total * x.percentual / 100, 2) END
    FROM (SELECT y.*,
                 row_number() OVER (ORDER BY y.vencimento DESC, y.codigo_forma_pagamento DESC) = 1 AS ultima
            FROM (SELECT ci.codigo_forma_pagamento, sum(ci.percentual_pagamento) AS percentual,
                         pkg_financeiro.vencimento_prorrogado(o.codigo_empresa,
                           CASE WHEN max(fp.data) = 1 AND max(ci.data) IS NOT NULL THEN max(ci.data)
                                ELSE o.data_emissao + max(fp.dias)::integer
                                     + coalesce(o.previsao_entrega - o.data_emissao, 0) END) AS vencimento
                    FROM korva_mat.condicao_pagamento_compra_item ci
                    JOIN korva_mat.forma_pagamento fp ON fp.codigo_forma_pagamento = ci.codigo_forma_pagamento
                   WHERE ci.id_condicao_pagamento_compra = o.id_condicao_pagamento_compra
                   GROUP BY ci.codigo_forma_pagamento) y) x;
END
$$;

-- What each winning item row of the quotation buys: the quantity (what the
-- participant offered, or, for an item with several winners, what the
-- winners dialog allotted to it) and that quantity's share of the offered
-- quantity (null when the participant offered none), by which amounts typed
-- as values are divided.
CREATE OR REPLACE FUNCTION pkg_cotacao_compra.linhas_ordem(p_id_cotacao_compra numeric)
  RETURNS TABLE (id_cotacao_compra_fornecedor numeric, id_cotacao_compra_material numeric, codigo_material numeric,
                 quantidade numeric, parcela numeric)
  LANGUAGE sql STABLE
AS $$
  SELECT w.id_cotacao_compra_fornecedor, w.id_cotacao_compra_material, w.codigo_material, w.comprar,
         CASE WHEN w.quantidade_compra > 0 THEN w.comprar / w.quantidade_compra END
    FROM (SELECT cm.id_cotacao_compra_fornecedor, cm.id_cotacao_compra_material, cm.codigo_material,
                 cm.quantidade_compra,
                 CASE WHEN count(*) OVER (PARTITION BY cm.codigo_material) > 1 THEN cm.quantidade
                      ELSE cm.quantidade_compra END AS comprar
            FROM korva_mat.cotacao_compra_fornecedor cf
            JOIN korva_mat.cotacao_compra_material cm
              ON cm.id_cotacao_compra_fornecedor = cf.id_cotacao_compra_fornecedor
           WHERE cf.id_cotacao_compra = p_id_cotacao_compra AND cm.vencedor = 1) w
$$;

-- The refusals of closing the purchase, the first one raised: KC001 when the
-- process already has orders (another buyer closed it), has no winners, or
-- its winners changed since the screen read them (p_versao_lida, null: not
-- checked); KC002 when a proposal is not closed, a winner has nothing to
-- buy, or a winner's payment term cannot make instalments. The screen asks
-- it before it asks the buyer; gerar_ordem_compra asks it again under the
-- quotation's lock.
CREATE OR REPLACE FUNCTION pkg_cotacao_compra.verifica_fechamento(p_ano_processo numeric, p_numero_processo numeric,
                                                                  p_versao_lida text DEFAULT NULL)
  RETURNS void
  LANGUAGE plpgsql STABLE
AS $$
DECLARE
  v_id    numeric := pkg_cotacao_compra.cotacao_do_processo(p_ano_processo, p_numero_processo);
  v_linha record;
BEGIN
  PERFORM pkg_cotacao_compra.verifica_apuracao_lida(v_id, p_versao_lida, 'sem_vencedor');
  PERFORM pkg_cotacao_compra.exige_propostas_encerradas(v_id);

  SELECT m.codigo_material, m.nome, pkg_cotacao_compra.nome_participante(cf.codigo_fornecedor) AS participante
    INTO v_linha
    FROM pkg_cotacao_compra.linhas_ordem(v_id) l
    JOIN korva_mat.material m ON m.codigo_material = l.codigo_material
    JOIN korva_mat.cotacao_compra_fornecedor cf ON cf.id_cotacao_compra_fornecedor = l.id_cotacao_compra_fornecedor
   WHERE NOT (l.quantidade > 0 AND l.parcela IS NOT NULL)
   ORDER BY m.nome, cf.ordem
   LIMIT 1;
  IF FOUND THEN
    RAISE EXCEPTION 'O vencedor % não tem quantidade a comprar do material % - %. Informe a quantidade antes de fechar a compra.',
                    v_linha.participante, v_linha.codigo_material, v_linha.nome
      USING ERRCODE = 'KC002', DETAIL = 'vencedor_sem_quantidade';
  END IF;

  -- Every winner's payment term must make instalments before any order is numbered.
  PERFORM pkg_cotacao_compra.exige_condicao_pagamento(cf.id_condicao_pagamento_compra, cf.codigo_fornecedor)
     FROM korva_mat.cotacao_compra_fornecedor cf
    WHERE cf.id_cotacao_compra = v_id
      AND EXISTS (SELECT 1 FROM pkg_cotacao_compra.linhas_ordem(v_id) l
                   WHERE l.id_cotacao_compra_fornecedor = cf.id_cotacao_compra_fornecedor);
END
$$;

-- Generates the purchase orders of the process: one per winning supplier,
-- numbered from korva_mat.sq_ordem_compra in the year of today, in the order
-- of the participants' positions.
--   * Lines: one per item the supplier won. The quantity is what the
--     participant offered (quantidade_compra), or, for an item with several
--     winners, the quantity allotted to it in the winners dialog
--     (quantidade); the goods value is quantity times unit price rounded to
--     cents; IPI and ICMS go as percentages (an amount typed as a value is
--     turned into the percentage of the line), tax substitution, item
--     discounts and surcharges in proportion to the quantity.
--   * The order: the participant's currency, payment term, freight (its
--     value only when paid by the buyer, 'F'), delivery term and place (the
--     process's when the proposal names none), the expected delivery on the
--     issue date plus the term, the IPI of its lines, and the proposal's
--     discount and surcharge on the items won (a percentage of their total,
--     or a value in the share those items have in the proposal); its total
--     is total_ordem_compra; its instalments come from gera_parcelas.
--   * The process's requests of each material are linked to the line that
--     buys it (the largest, when several winners share it).
-- p_versao_lida: the versao_apuracao the closing screen read (null: not
-- checked). Refused, changing nothing: KC001 when the process already has
-- orders (another buyer closed it), has no winners, or its winners changed
-- since the screen read them; KC002 when a proposal is not closed, a winner
-- has nothing to buy, or a winner's payment term cannot make instalments
-- (verifica_fechamento, under the lock).
CREATE OR REPLACE FUNCTION pkg_cotacao_compra.gerar_ordem_compra(p_ano_processo numeric, p_numero_processo numeric,
                                                                 p_versao_lida text DEFAULT NULL)
  RETURNS void
  LANGUAGE plpgsql VOLATILE
AS $$
DECLARE
  v_id        numeric := pkg_cotacao_compra.cotacao_do_processo(p_ano_processo, p_numero_processo);
  v           record;
  p           record;
  v_ano       numeric := extract(year FROM current_date);
  v_numero    numeric;
  v_base      numeric;
  v_itens     numeric;
  v_desconto  numeric;
  v_acrescimo numeric;
BEGIN
  v := pkg_cotacao_compra.bloquear_cotacao(v_id);
  PERFORM pkg_cotacao_compra.verifica_fechamento(p_ano_processo, p_numero_processo, p_versao_lida);

  FOR p IN
    SELECT cf.*, pc.sequencial_local_entrega AS local_processo
      FROM korva_mat.cotacao_compra_fornecedor cf
      JOIN korva_mat.processo_compra pc
        ON pc.ano_processo = p_ano_processo AND pc.numero_processo = p_numero_processo
     WHERE cf.id_cotacao_compra = v_id
       AND EXISTS (SELECT 1 FROM pkg_cotacao_compra.linhas_ordem(v_id) l
                    WHERE l.id_cotacao_compra_fornecedor = cf.id_cotacao_compra_fornecedor)
     ORDER BY cf.ordem
  LOOP
    v_numero := nextval('korva_mat.sq_ordem_compra');
    INSERT INTO korva_mat.ordem_compra (ano_ordem_compra, numero_ordem_compra, ano_processo, numero_processo,
           codigo_fornecedor, codigo_empresa, codigo_indice, sequencial_local_entrega, id_condicao_pagamento_compra,
           tipo_frete, data_emissao, prazo_entrega, previsao_entrega, observacao, frete, desconto, acrescimos)
    VALUES (v_ano, v_numero, p_ano_processo, p_numero_processo, p.codigo_fornecedor, v.codigo_empresa,
            p.codigo_moeda, coalesce(p.sequencial_local_entrega, p.local_processo), p.id_condicao_pagamento_compra,
            p.tipo_frete, current_date, coalesce(p.prazo_entrega, 0), current_date + coalesce(p.prazo_entrega, 0)::integer,
            p.observacao, CASE WHEN p.tipo_frete = 'F' THEN p.valor_frete ELSE 0 END, p.desconto, p.acrescimo);

    INSERT INTO korva_mat.item_compra (ano_ordem_compra, numero_ordem_compra, codigo_material, codigo_unidade_medida,
           marca, quantidade, valor_unitario, valor_total, percentual_ipi, percentual_icms, valor_icms_st,
           id_cotacao_compra_material)
    SELECT v_ano, v_numero, cm.codigo_material, cm.codigo_unidade_medida, cm.marca, l.quantidade, cm.valor_unitario,
           round(l.quantidade * cm.valor_unitario, 2),
           CASE WHEN cm.tipo_imposto = 'P' THEN cm.valor_imposto
                WHEN l.quantidade * cm.valor_unitario > 0
                THEN round(cm.valor_imposto * l.parcela * 100 / (l.quantidade * cm.valor_unitario), 4)
                ELSE 0 END,
           CASE WHEN cm.tipo_imposto = 'P' THEN cm.percentual_icms
                WHEN l.quantidade * cm.valor_unitario > 0
                THEN round(cm.percentual_icms * l.parcela * 100 / (l.quantidade * cm.valor_unitario), 4)
                ELSE 0 END,
           round(cm.valor_icms_st * l.parcela, 2),
           cm.id_cotacao_compra_material
      FROM pkg_cotacao_compra.linhas_ordem(v_id) l
      JOIN korva_mat.cotacao_compra_material cm ON cm.id_cotacao_compra_material = l.id_cotacao_compra_material
     WHERE l.id_cotacao_compra_fornecedor = p.id_cotacao_compra_fornecedor
     ORDER BY cm.codigo_material;

    -- The proposal's discount and surcharge on the items won: a percentage
    -- of their totals, or a value in the share they have in the proposal.
    SELECT coalesce(sum(cm.valor_total * l.parcela), 0) INTO v_base
      FROM pkg_cotacao_compra.linhas_ordem(v_id) l
      JOIN korva_mat.cotacao_compra_material cm ON cm.id_cotacao_compra_material = l.id_cotacao_compra_material
     WHERE l.id_cotacao_compra_fornecedor = p.id_cotacao_compra_fornecedor;
    SELECT coalesce(sum(cm.valor_total), 0) INTO v_itens
      FROM korva_mat.cotacao_compra_material cm
     WHERE cm.id_cotacao_compra_fornecedor = p.id_cotacao_compra_fornecedor;
    v_desconto := CASE WHEN p.desconto = 0 THEN 0
                       WHEN p.tipo_desconto = 'P' THEN round(p.desconto / 100 * v_base, 2)
                       WHEN v_itens > 0 THEN round(p.desconto * v_base / v_itens, 2)
                       ELSE 0 END;
    v_acrescimo := CASE WHEN p.acrescimo = 0 THEN 0
                        WHEN p.tipo_acrescimo = 'P' THEN round(p.acrescimo / 100 * v_base, 2)
                        WHEN v_itens > 0 THEN round(p.acrescimo * v_base / v_itens, 2)
                        ELSE 0 END;

    UPDATE korva_mat.ordem_compra o
       SET ipi = t.ipi,
           valor_descontos = t.descontos + v_desconto,
           valor_acrescimos = t.acrescimos + v_acrescimo
      FROM (SELECT coalesce(sum(CASE WHEN cm.tipo_imposto = 'P'
                                     THEN round(l.quantidade * cm.valor_unitario * cm.valor_imposto / 100, 2)
                                     ELSE round(cm.valor_imposto * l.parcela, 2) END), 0) AS ipi,
                   coalesce(sum(round(cm.valor_desconto * l.parcela, 2)), 0) AS descontos,
                   coalesce(sum(round(cm.valor_acrescimo * l.parcela, 2)), 0) AS acrescimos
              FROM pkg_cotacao_compra.linhas_ordem(v_id) l
              JOIN korva_mat.cotacao_compra_material cm ON cm.id_cotacao_compra_material = l.id_cotacao_compra_material
             WHERE l.id_cotacao_compra_fornecedor = p.id_cotacao_compra_fornecedor) t
     WHERE o.ano_ordem_compra = v_ano AND o.numero_ordem_compra = v_numero;
    UPDATE korva_mat.ordem_compra o
       SET valor_total = pkg_cotacao_compra.total_ordem_compra(v_ano, v_numero)
     WHERE o.ano_ordem_compra = v_ano AND o.numero_ordem_compra = v_numero;

    PERFORM pkg_cotacao_compra.gera_parcelas(v_ano, v_numero);
  END LOOP;

  UPDATE korva_mat.solicitacao_compra s
     SET id_item_compra = (SELECT i.id_item_compra
                             FROM korva_mat.ordem_compra o
                             JOIN korva_mat.item_compra i
                               ON i.ano_ordem_compra = o.ano_ordem_compra AND i.numero_ordem_compra = o.numero_ordem_compra
                            WHERE o.ano_processo = p_ano_processo AND o.numero_processo = p_numero_processo
                              AND i.codigo_material = s.codigo_material
                            ORDER BY i.quantidade DESC, i.id_item_compra
                            LIMIT 1)
   WHERE s.ano_processo = p_ano_processo AND s.numero_processo = p_numero_processo;
END
$$;

-- Releases the orders of the process for approval: the process is closed
-- ('E', closing date today), which the quotation list shows as "Liberado
-- Aprovação" while the orders await approval. Refused, changing nothing:
-- KC001 when the process has no orders (another buyer undid the closing) or
-- was already released; KC002 when an order's instalments do not add up to
-- its total to the cent (the first such order, with both sums).
CREATE OR REPLACE FUNCTION pkg_cotacao_compra.liberar_ordem_compra(p_ano_processo numeric, p_numero_processo numeric)
  RETURNS void
  LANGUAGE plpgsql VOLATILE
AS $$
DECLARE
  v_ordem record;
BEGIN
  PERFORM pkg_cotacao_compra.bloquear_ordens(p_ano_processo, p_numero_processo);
  IF EXISTS (SELECT 1 FROM korva_mat.processo_compra pc
              WHERE pc.ano_processo = p_ano_processo AND pc.numero_processo = p_numero_processo
                AND pc.situacao = 'E') THEN
    RAISE EXCEPTION 'As Ordens de Compra deste processo já foram enviadas para aprovação por outro usuário! Por favor, saia e entre novamente neste Processo de Compra para Atualizar sua tela! '
      USING ERRCODE = 'KC001', DETAIL = 'ja_liberada';
  END IF;

  SELECT o.ano_ordem_compra, o.numero_ordem_compra, t.total, p.parcelas
    INTO v_ordem
    FROM korva_mat.ordem_compra o
   CROSS JOIN LATERAL (SELECT pkg_cotacao_compra.total_ordem_compra(o.ano_ordem_compra, o.numero_ordem_compra) AS total) t
   CROSS JOIN LATERAL (SELECT coalesce(round(sum(pg.valor_parcela), 2), 0) AS parcelas
                         FROM korva_mat.pagamento_compra pg
                        WHERE pg.ano_processo = o.ano_processo AND pg.numero_processo = o.numero_processo
                          AND pg.codigo_fornecedor = o.codigo_fornecedor) p
   WHERE o.ano_processo = p_ano_processo AND o.numero_processo = p_numero_processo
     AND p.parcelas <> t.total
   ORDER BY o.ano_ordem_compra, o.numero_ordem_compra
   LIMIT 1;
  IF FOUND THEN
    RAISE EXCEPTION 'Atenção! Ordem de Compra (%/%), não confere os valores das parcelas com os valores da compra, total das parcelas (%), total da compra (%).',
                    v_ordem.ano_ordem_compra, v_ordem.numero_ordem_compra, korva.formata_valor(v_ordem.parcelas),
                    korva.formata_valor(v_ordem.total)
      USING ERRCODE = 'KC002', DETAIL = 'parcelas_nao_conferem';
  END IF;

  UPDATE korva_mat.processo_compra pc
     SET situacao = 'E', data_encerramento = current_date
   WHERE pc.ano_processo = p_ano_processo AND pc.numero_processo = p_numero_processo;
END
$$;

-- Why a purchase order keeps its purchase from being reopened: received (in
-- part), written off, sent to the supplier or approved, checked in this
-- order; null while the closing can still be undone. The closing window
-- offers the undo only where no order of the process has a reason.
CREATE OR REPLACE FUNCTION pkg_cotacao_compra.impedimento_desfazer(p_ano_ordem_compra numeric,
                                                                   p_numero_ordem_compra numeric)
  RETURNS text
  LANGUAGE sql STABLE
AS $$
  SELECT CASE WHEN EXISTS (SELECT 1 FROM korva_mat.item_compra i
                            WHERE i.ano_ordem_compra = o.ano_ordem_compra
                              AND i.numero_ordem_compra = o.numero_ordem_compra
                              AND i.quantidade_recebida > 0)
                   OR EXISTS (SELECT 1 FROM korva_mat.ordem_compra_entregue e
                               WHERE e.ano_ordem_compra = o.ano_ordem_compra
                                 AND e.numero_ordem_compra = o.numero_ordem_compra) THEN 'já possui recebimento'
              WHEN o.data_baixa IS NOT NULL THEN 'foi baixada'
              WHEN o.enviada = 1 THEN 'já foi enviada ao fornecedor'
              WHEN o.aprovado = 'S' THEN 'já foi aprovada' END
    FROM korva_mat.ordem_compra o
   WHERE o.ano_ordem_compra = p_ano_ordem_compra AND o.numero_ordem_compra = p_numero_ordem_compra
$$;

-- Undoes the closing: deletes the process's orders with their lines and
-- instalments, unlinks the requests from the lines and opens the process
-- again ('D'); the winners stay. Refused, deleting nothing: KC001 when the
-- process has no orders (another buyer undid it already); KC003 when an
-- order was approved, sent to the supplier, received (in part) or written
-- off, naming the first such order.
CREATE OR REPLACE FUNCTION pkg_cotacao_compra.excluir_ordem_compra(p_ano_processo numeric, p_numero_processo numeric)
  RETURNS void
  LANGUAGE plpgsql VOLATILE
AS $$
DECLARE
  v_ordem record;
  v_impedimento text;
BEGIN
  PERFORM pkg_cotacao_compra.bloquear_ordens(p_ano_processo, p_numero_processo);

  -- Each order locked, then its reason read in a statement of its own: it
  -- sees an approval or a receipt committed while the lock was awaited.
  FOR v_ordem IN
    SELECT o.ano_ordem_compra, o.numero_ordem_compra
      FROM korva_mat.ordem_compra o
     WHERE o.ano_processo = p_ano_processo AND o.numero_processo = p_numero_processo
     ORDER BY o.ano_ordem_compra, o.numero_ordem_compra
       FOR UPDATE OF o
  LOOP
    v_impedimento := pkg_cotacao_compra.impedimento_desfazer(v_ordem.ano_ordem_compra, v_ordem.numero_ordem_compra);
    IF v_impedimento IS NOT NULL THEN
      RAISE EXCEPTION 'Não é possível desfazer o fechamento: a Ordem de Compra %/% %. Nenhuma ordem de compra foi excluída.',
                      v_ordem.ano_ordem_compra, v_ordem.numero_ordem_compra, v_impedimento
        USING ERRCODE = 'KC003', DETAIL = 'ordem_definitiva';
    END IF;
  END LOOP;

  UPDATE korva_mat.solicitacao_compra s
     SET id_item_compra = NULL
   WHERE s.id_item_compra IN (SELECT i.id_item_compra
                                FROM korva_mat.ordem_compra o
                                JOIN korva_mat.item_compra i
                                  ON i.ano_ordem_compra = o.ano_ordem_compra
                                 AND i.numero_ordem_compra = o.numero_ordem_compra
                               WHERE o.ano_processo = p_ano_processo AND o.numero_processo = p_numero_processo);
  DELETE FROM korva_mat.pagamento_compra pg
   WHERE pg.ano_processo = p_ano_processo AND pg.numero_processo = p_numero_processo;
  DELETE FROM korva_mat.ordem_compra o
   WHERE o.ano_processo = p_ano_processo AND o.numero_processo = p_numero_processo;
  UPDATE korva_mat.processo_compra pc
     SET situacao = 'D', data_encerramento = NULL
   WHERE pc.ano_processo = p_ano_processo AND pc.numero_processo = p_numero_processo
     AND (pc.situacao <> 'D' OR pc.data_encerramento IS NOT NULL);
END
$$;

-- Carries the participants' current delivery terms and payment terms over
-- to the process's orders not written off, each change also written to the
-- quotation's change history (PRAZO_ENTREGA, CONDICAO_PAGAMENTO: before and
-- after). A new delivery term moves the expected delivery (issue date plus
-- the term) and the instalments' due dates by as many days (each then moved
-- to a working day); a new payment term makes the order's instalments anew
-- from it. Orders whose terms already match are left as they are, so
-- calling it again changes nothing. Runs in the caller's transaction (the
-- participant's save).
CREATE OR REPLACE FUNCTION pkg_cotacao_compra.alterar_ordem_compra(p_ano_processo numeric, p_numero_processo numeric)
  RETURNS void
  LANGUAGE plpgsql VOLATILE
AS $$
DECLARE
  v_id       numeric := pkg_cotacao_compra.cotacao_do_processo(p_ano_processo, p_numero_processo);
  v          record;
  r          record;
  v_previsao date;
BEGIN
  v := pkg_cotacao_compra.bloquear_cotacao(v_id);
  FOR r IN
    SELECT o.ano_ordem_compra, o.numero_ordem_compra, o.codigo_fornecedor, o.codigo_empresa, o.data_emissao,
           o.prazo_entrega, o.previsao_entrega, o.id_condicao_pagamento_compra,
           coalesce(cf.prazo_entrega, 0) AS novo_prazo, cf.id_condicao_pagamento_compra AS nova_condicao
      FROM korva_mat.ordem_compra o
      JOIN korva_mat.cotacao_compra_fornecedor cf
        ON cf.id_cotacao_compra = v_id AND cf.codigo_fornecedor = o.codigo_fornecedor
     WHERE o.ano_processo = p_ano_processo AND o.numero_processo = p_numero_processo
       AND o.data_baixa IS NULL
       AND (o.prazo_entrega IS DISTINCT FROM coalesce(cf.prazo_entrega, 0)
            OR o.id_condicao_pagamento_compra IS DISTINCT FROM cf.id_condicao_pagamento_compra)
     ORDER BY o.ano_ordem_compra, o.numero_ordem_compra
       FOR UPDATE OF o
  LOOP
    IF r.prazo_entrega IS DISTINCT FROM r.novo_prazo THEN
      v_previsao := r.data_emissao + r.novo_prazo::integer;
      UPDATE korva_mat.ordem_compra o
         SET prazo_entrega = r.novo_prazo, previsao_entrega = v_previsao
       WHERE o.ano_ordem_compra = r.ano_ordem_compra AND o.numero_ordem_compra = r.numero_ordem_compra;
      IF r.previsao_entrega IS NOT NULL AND v_previsao <> r.previsao_entrega THEN
        UPDATE korva_mat.pagamento_compra pg
           SET data_vencimento = pkg_financeiro.vencimento_prorrogado(r.codigo_empresa,
                                   pg.data_vencimento + (v_previsao - r.previsao_entrega))
         WHERE pg.ano_processo = p_ano_processo AND pg.numero_processo = p_numero_processo
           AND pg.codigo_fornecedor = r.codigo_fornecedor;
      END IF;
      INSERT INTO korva_mat.hist_alt_cotacao_compra (id_cotacao_compra, nome_campo, valor_anterior, valor_atual)
      VALUES (v_id, 'PRAZO_ENTREGA', trim_scale(r.prazo_entrega)::text, trim_scale(r.novo_prazo)::text);
    END IF;
    IF r.id_condicao_pagamento_compra IS DISTINCT FROM r.nova_condicao THEN
      UPDATE korva_mat.ordem_compra o
         SET id_condicao_pagamento_compra = r.nova_condicao
       WHERE o.ano_ordem_compra = r.ano_ordem_compra AND o.numero_ordem_compra = r.numero_ordem_compra;
      PERFORM pkg_cotacao_compra.gera_parcelas(r.ano_ordem_compra, r.numero_ordem_compra);
      INSERT INTO korva_mat.hist_alt_cotacao_compra (id_cotacao_compra, nome_campo, valor_anterior, valor_atual)
      VALUES (v_id, 'CONDICAO_PAGAMENTO', r.id_condicao_pagamento_compra::text, r.nova_condicao::text);
    END IF;
  END LOOP;
END
$$;

-- The payment condition printed on a purchase order: the description of
-- the order's payment term, then its instalments as share of the total and
-- payment form ("30/60 DIAS: 50% 30 DIAS, 50% 60 DIAS"), and the term's
-- discount when it has one; at most 400 characters. Null when the order has
-- no payment term (the report then prints the participant's).
CREATE OR REPLACE FUNCTION korva_mat.f_condicao_pagamento(p_ano_ordem_compra numeric, p_numero_ordem_compra numeric)
  RETURNS varchar
  LANGUAGE sql STABLE
AS $$
  SELECT left(c.descricao
              || coalesce(': ' || (SELECT string_agg(korva.formata_numero(ci.percentual_pagamento) || '% '
                                                     || fp.descricao
                                                     || coalesce(' ' || to_char(ci.data, 'DD/MM/YYYY'), ''),
                                                     ', ' ORDER BY fp.dias, ci.data, ci.id_condicao_pagamento_compra_i)
                                     FROM korva_mat.condicao_pagamento_compra_item ci
                                     JOIN korva_mat.forma_pagamento fp
                                       ON fp.codigo_forma_pagamento = ci.codigo_forma_pagamento
                                    WHERE ci.id_condicao_pagamento_compra = c.id_condicao_pagamento_compra), '')
              || CASE WHEN c.desconto > 0 THEN ' - DESCONTO DE ' || korva.formata_numero(c.desconto) || '%'
                      ELSE '' END,
              400)::varchar
    FROM korva_mat.ordem_compra o
    JOIN korva_mat.condicao_pagamento_compra c ON c.id_condicao_pagamento_compra = o.id_condicao_pagamento_compra
   WHERE o.ano_ordem_compra = p_ano_ordem_compra AND o.numero_ordem_compra = p_numero_ordem_compra
$$;

RESET ROLE;
GRANT EXECUTE ON FUNCTION pkg_cotacao_compra.totais_ordem_compra(numeric, numeric),
      pkg_cotacao_compra.impedimento_desfazer(numeric, numeric),
      pkg_cotacao_compra.total_ordem_compra(numeric, numeric),
      pkg_cotacao_compra.gera_parcelas(numeric, numeric),
      pkg_cotacao_compra.exige_condicao_pagamento(numeric, numeric),
      pkg_cotacao_compra.linhas_ordem(numeric),
      pkg_cotacao_compra.verifica_fechamento(numeric, numeric, text),
      pkg_cotacao_compra.gerar_ordem_compra(numeric, numeric, text),
      pkg_cotacao_compra.liberar_ordem_compra(numeric, numeric),
      pkg_cotacao_compra.excluir_ordem_compra(numeric, numeric),
      pkg_cotacao_compra.alterar_ordem_compra(numeric, numeric),
      korva_mat.f_condicao_pagamento(numeric, numeric)
   TO korva_user;
