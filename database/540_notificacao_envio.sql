-- Delivery of the notification queue by the mail sender (korva-mailer).
--
-- A sender claims queued rows under a lock, with a lease, in a short
-- transaction of its own; then, for each row, it marks the moment the
-- message starts going to the mail server, and afterwards records the
-- outcome. The mark is a compare-and-set on the claim token, committed
-- before the first byte of the message leaves, so a message reaches the
-- server at most once:
--   * a sender that dies before the mark leaves a row whose lease runs
--     out; another sender (or the same one later) takes it again;
--   * a sender that dies after the mark, or loses the server before its
--     answer, leaves the row "in doubt" (transmitting set, enviado = 0): it
--     is never sent again by itself; a person checks the mailbox and, if
--     the mail did not arrive, queues it again with notificacao_reenviar;
--   * a delivery the server refused stays queued with its error and is
--     tried again later, until the number of attempts runs out.
SET client_min_messages = warning;
RESET ROLE;

DO $$
BEGIN
  -- The sender's rights; the login that runs korva-mailer is made a member.
  IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = 'korva_mailer') THEN
    CREATE ROLE korva_mailer NOLOGIN NOSUPERUSER NOCREATEDB NOCREATEROLE;
  END IF;
END
$$;

SET ROLE korva;

COMMENT ON COLUMN korva.notificacao.envio_reserva IS
  'token of the sender''s claim on the row; only its holder may mark it';
COMMENT ON COLUMN korva.notificacao.envio_reservado_por IS 'which sender claimed the row (host and process)';
COMMENT ON COLUMN korva.notificacao.envio_reservado_em IS 'when the claim was made; it lapses after the lease';
COMMENT ON COLUMN korva.notificacao.envio_transmitindo_em IS
  'when the message started going to the mail server; set with enviado = 0: in doubt, never resent by itself';
COMMENT ON COLUMN korva.notificacao.envio_tentativas IS 'claims made so far';
COMMENT ON COLUMN korva.notificacao.envio_proxima_tentativa IS
  'not tried again before this time (infinity: never, the row itself is faulty)';
COMMENT ON COLUMN korva.notificacao.envio_erro IS 'the last delivery error';

-- The rows still to deliver, in queue order.
CREATE INDEX IF NOT EXISTS ix_notificacao_a_enviar
  ON korva.notificacao (id_notificacao) WHERE enviado = 0 AND tipo = 'E';

-- Claims up to p_quantidade deliverable rows for the claim token p_reserva
-- and answers their keys. A row is deliverable when it is an e-mail not yet
-- sent, not in doubt, with attempts left, unclaimed or with a lapsed claim,
-- and due. Rows another sender is claiming at this moment are skipped.
CREATE OR REPLACE FUNCTION korva.notificacao_reservar(p_reserva varchar, p_remetente_processo varchar,
                                                      p_quantidade integer, p_prazo_reserva integer,
                                                      p_max_tentativas integer)
  RETURNS SETOF numeric
  LANGUAGE plpgsql
AS $$
BEGIN
  IF p_reserva IS NULL OR p_reserva = '' THEN
    RAISE EXCEPTION 'A reserva precisa de um identificador.' USING ERRCODE = '22023';
  END IF;
  RETURN QUERY
  WITH livres AS (
    SELECT n.id_notificacao
      FROM korva.notificacao n
     WHERE n.enviado = 0
       AND n.tipo = 'E'
       AND n.envio_transmitindo_em IS NULL
       AND n.envio_tentativas < p_max_tentativas
       AND (n.envio_reserva IS NULL
            OR n.envio_reservado_em < LOCALTIMESTAMP(0) - make_interval(secs => p_prazo_reserva))
       AND (n.envio_proxima_tentativa IS NULL OR n.envio_proxima_tentativa <= LOCALTIMESTAMP(0))
     ORDER BY n.id_notificacao
     LIMIT p_quantidade
       FOR UPDATE SKIP LOCKED
  )
  UPDATE korva.notificacao n
     SET envio_reserva = p_reserva,
         envio_reservado_por = left(p_remetente_processo, 200),
         envio_reservado_em = LOCALTIMESTAMP(0),
         envio_tentativas = n.envio_tentativas + 1
    FROM livres
   WHERE n.id_notificacao = livres.id_notificacao
  RETURNING n.id_notificacao;
END;
$$;

-- The message of a claimed row is about to reach the server: true when the
-- claim still holds (nobody took the row over) and the mark is made.
CREATE OR REPLACE FUNCTION korva.notificacao_transmitindo(p_id_notificacao numeric, p_reserva varchar)
  RETURNS boolean
  LANGUAGE plpgsql
AS $$
BEGIN
  UPDATE korva.notificacao
     SET envio_transmitindo_em = LOCALTIMESTAMP(0)
   WHERE id_notificacao = p_id_notificacao
     AND envio_reserva = p_reserva
     AND enviado = 0
     AND envio_transmitindo_em IS NULL;
  RETURN FOUND;
END;
$$;

-- The server accepted the message.
CREATE OR REPLACE FUNCTION korva.notificacao_enviada(p_id_notificacao numeric, p_reserva varchar)
  RETURNS boolean
  LANGUAGE plpgsql
AS $$
BEGIN
  UPDATE korva.notificacao
     SET enviado = 1,
         data_envio = LOCALTIMESTAMP(0),
         envio_erro = NULL,
         envio_proxima_tentativa = NULL
   WHERE id_notificacao = p_id_notificacao
     AND envio_reserva = p_reserva
     AND enviado = 0;
  RETURN FOUND;
END;
$$;

-- A delivery that did not happen, with its error. p_em_duvida: the message
-- may have reached the server (the row stays out of the queue until a person
-- decides); otherwise the claim is let go and the row is due again after
-- p_espera seconds, or never when p_definitiva (the row itself is faulty).
CREATE OR REPLACE FUNCTION korva.notificacao_falhou(p_id_notificacao numeric, p_reserva varchar,
                                                    p_erro varchar, p_espera integer,
                                                    p_definitiva boolean, p_em_duvida boolean)
  RETURNS boolean
  LANGUAGE plpgsql
AS $$
BEGIN
  UPDATE korva.notificacao
     SET envio_erro = left(p_erro, 2000),
         envio_reserva = CASE WHEN p_em_duvida THEN envio_reserva END,
         envio_transmitindo_em = CASE WHEN p_em_duvida THEN envio_transmitindo_em END,
         envio_proxima_tentativa = CASE
                                     WHEN p_em_duvida THEN envio_proxima_tentativa
                                     WHEN p_definitiva THEN 'infinity'::timestamp
                                     ELSE LOCALTIMESTAMP(0) + make_interval(secs => greatest(p_espera, 0))
                                   END
   WHERE id_notificacao = p_id_notificacao
     AND envio_reserva = p_reserva
     AND enviado = 0;
  RETURN FOUND;
END;
$$;

-- Queues a row again after a person checked it (in doubt, out of attempts,
-- or faulty and corrected): attempts, error and marks start over.
CREATE OR REPLACE FUNCTION korva.notificacao_reenviar(p_id_notificacao numeric)
  RETURNS boolean
  LANGUAGE plpgsql
AS $$
BEGIN
  UPDATE korva.notificacao
     SET envio_reserva = NULL,
         envio_reservado_por = NULL,
         envio_reservado_em = NULL,
         envio_transmitindo_em = NULL,
         envio_tentativas = 0,
         envio_proxima_tentativa = NULL,
         envio_erro = NULL
   WHERE id_notificacao = p_id_notificacao
     AND enviado = 0;
  RETURN FOUND;
END;
$$;

RESET ROLE;

-- What the sender may do: read the queue, its attachments and the companies'
-- mail servers, and mark rows through the routines above.
GRANT USAGE ON SCHEMA korva, korva_fis TO korva_mailer;
GRANT SELECT ON korva.notificacao, korva.notificacao_anexo TO korva_mailer;
GRANT UPDATE (enviado, data_envio, envio_reserva, envio_reservado_por, envio_reservado_em,
              envio_transmitindo_em, envio_tentativas, envio_proxima_tentativa, envio_erro)
  ON korva.notificacao TO korva_mailer;
GRANT SELECT (codigo_empresa, smtp, porta) ON korva_fis.empresa TO korva_mailer;
GRANT EXECUTE ON FUNCTION korva.notificacao_reservar(varchar, varchar, integer, integer, integer),
                          korva.notificacao_transmitindo(numeric, varchar),
                          korva.notificacao_enviada(numeric, varchar),
                          korva.notificacao_falhou(numeric, varchar, varchar, integer, boolean, boolean)
  TO korva_mailer;
