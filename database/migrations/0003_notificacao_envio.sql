-- The mail sender's bookkeeping on the notification queue: its claim on a
-- row, the moment the message started going out, attempts and last error.
SET client_min_messages = warning;
SET ROLE korva;

ALTER TABLE korva.notificacao ADD COLUMN IF NOT EXISTS envio_reserva varchar(64);
ALTER TABLE korva.notificacao ADD COLUMN IF NOT EXISTS envio_reservado_por varchar(200);
ALTER TABLE korva.notificacao ADD COLUMN IF NOT EXISTS envio_reservado_em timestamp(0);
ALTER TABLE korva.notificacao ADD COLUMN IF NOT EXISTS envio_transmitindo_em timestamp(0);
ALTER TABLE korva.notificacao ADD COLUMN IF NOT EXISTS envio_tentativas integer NOT NULL DEFAULT 0;
ALTER TABLE korva.notificacao ADD COLUMN IF NOT EXISTS envio_proxima_tentativa timestamp(0);
ALTER TABLE korva.notificacao ADD COLUMN IF NOT EXISTS envio_erro varchar(2000);
