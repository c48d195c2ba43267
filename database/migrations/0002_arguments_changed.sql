-- Routines whose arguments changed: the facts of the list take the keys of
-- the processes as arrays, and the error translation takes the SQLSTATE and
-- the constraint besides the text.
SET client_min_messages = warning;
SET ROLE korva;

DROP FUNCTION IF EXISTS korva_mat.atualiza_situacao_processos(jsonb);
DROP FUNCTION IF EXISTS pkg_erro.mensagem_erro(text);
