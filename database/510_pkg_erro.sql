-- Package pkg_erro: turns the text of a database error into a sentence for
-- the user. The error window shows this sentence and keeps the raw text for
-- support staff.
SET client_min_messages = warning;
SET ROLE korva;

-- The sentence for a named constraint, when one is registered.
CREATE OR REPLACE FUNCTION pkg_erro.mensagem_restricao(p_restricao text)
  RETURNS text
  LANGUAGE sql STABLE
AS $$
  SELECT m.mensagem FROM korva.mensagem_restricao m WHERE m.nome_restricao = p_restricao
$$;

-- Given the text of an error as the client received it ("ERROR:  ..." with
-- optional DETAIL/HINT/CONTEXT lines, or just the message), answers:
--   * for the common server errors (duplicate key, missing or dependent
--     record, required field, check rule, locks, deadlocks, time-outs, lost
--     connection, missing permission, too long text, number overflow,
--     invalid date or number) a Portuguese sentence, using the sentence
--     registered for the constraint in korva.mensagem_restricao when there
--     is one;
--   * for any other error reported by the server (messages raised by the
--     ERP's own routines included) the message itself, without the severity
--     prefix and the technical lines that follow it;
--   * for any other text, the text unchanged.
CREATE OR REPLACE FUNCTION pkg_erro.mensagem_erro(p_mensagem text)
  RETURNS text
  LANGUAGE plpgsql STABLE
AS $$
DECLARE
  v_texto     text := p_mensagem;
  v_principal text;
  v_detalhe   text;
  v_grupos    text[];
  v_frase     text;
  v_prefixo   constant text := '^\s*(ERROR|ERRO|FATAL|PANIC):\s+([0-9A-Z]{5}:\s+)?';
BEGIN
  IF v_texto IS NULL OR btrim(v_texto) = '' THEN
    RETURN p_mensagem;
  END IF;

  -- Primary message: the first line, without severity and error code.
  v_principal := split_part(regexp_replace(v_texto, v_prefixo, ''), E'\n', 1);
  v_detalhe := substring(v_texto from '(?:DETAIL|DETALHE):\s+([^\n]*)');

  -- Duplicate key.
  v_grupos := regexp_match(v_texto,
    '(?:duplicate key value violates unique constraint|viola a restrição de unicidade) "([^"]+)"', 'i');
  IF v_grupos IS NOT NULL THEN
    v_frase := COALESCE(pkg_erro.mensagem_restricao(v_grupos[1]),
      'Não foi possível gravar: já existe um registro com estes dados.');
    v_grupos := regexp_match(COALESCE(v_detalhe, ''), 'Key \((.*)\)=\((.*)\) already exists', 'i');
    IF v_grupos IS NOT NULL THEN
      v_frase := v_frase || E'\n' || 'Valor repetido: ' || v_grupos[1] || ' = ' || v_grupos[2] || '.';
    END IF;
    RETURN v_frase;
  END IF;

  -- Dependent records prevent deleting or changing a record.
  v_grupos := regexp_match(v_texto,
    'update or delete on table "([^"]+)" violates foreign key constraint "([^"]+)" on table "([^"]+)"', 'i');
  IF v_grupos IS NOT NULL THEN
    RETURN COALESCE(pkg_erro.mensagem_restricao(v_grupos[2]),
      'Não é possível excluir ou alterar este registro: existem registros em "'
      || v_grupos[3] || '" que dependem dele.');
  END IF;

  -- A referenced record does not exist.
  v_grupos := regexp_match(v_texto,
    '(?:insert or update on table "([^"]+)" violates foreign key constraint "([^"]+)")', 'i');
  IF v_grupos IS NOT NULL THEN
    v_frase := COALESCE(pkg_erro.mensagem_restricao(v_grupos[2]),
      'Não foi possível gravar: o registro informado não existe no cadastro relacionado.');
    v_grupos := regexp_match(COALESCE(v_detalhe, ''), 'Key \((.*)\)=\((.*)\) is not present in table "([^"]+)"', 'i');
    IF v_grupos IS NOT NULL THEN
      v_frase := v_frase || E'\n' || 'Valor não encontrado em "' || v_grupos[3] || '": '
                 || v_grupos[1] || ' = ' || v_grupos[2] || '.';
    END IF;
    RETURN v_frase;
  END IF;
  IF v_texto ~* 'viola a restrição de chave estrangeira' THEN
    RETURN 'Não foi possível concluir a operação: o registro está relacionado a outro cadastro.';
  END IF;

  -- Required field left empty.
  v_grupos := regexp_match(v_texto,
    'null value in column "([^"]+)"(?: of relation "([^"]+)")? violates not-null constraint', 'i');
  IF v_grupos IS NOT NULL THEN
    RETURN 'O campo "' || v_grupos[1] || '" é de preenchimento obrigatório'
           || COALESCE(' (' || v_grupos[2] || ')', '') || '.';
  END IF;

  -- Check rule.
  v_grupos := regexp_match(v_texto,
    'new row for relation "([^"]+)" violates check constraint "([^"]+)"', 'i');
  IF v_grupos IS NOT NULL THEN
    RETURN COALESCE(pkg_erro.mensagem_restricao(v_grupos[2]),
      'O valor informado não é permitido pela regra "' || v_grupos[2]
      || '" de "' || v_grupos[1] || '".');
  END IF;

  -- Record locked by another user.
  IF v_texto ~* '(lock timeout|could not obtain lock|lock not available|canceling statement due to lock)' THEN
    RETURN 'O registro está sendo alterado por outro usuário. Aguarde alguns instantes e tente novamente.';
  END IF;

  IF v_texto ~* '(deadlock detected|could not serialize access)' THEN
    RETURN 'A operação entrou em conflito com a de outro usuário e foi desfeita. Tente novamente.';
  END IF;

  IF v_texto ~* 'canceling statement due to (statement|user request)' THEN
    RETURN 'A operação excedeu o tempo máximo permitido e foi cancelada.';
  END IF;

  -- Connection to the server lost.
  IF v_texto ~* ('(server closed the connection unexpectedly|terminating connection'
                 || '|no connection to the server|connection to server .* failed'
                 || '|could not connect to server|could not (receive|send) data (from|to) server'
                 || '|SSL connection has been closed unexpectedly|connection not open'
                 || '|lost synchronization with server)') THEN
    RETURN 'A conexão com o banco de dados foi perdida. Feche o sistema e entre novamente.';
  END IF;

  -- Missing permission.
  v_grupos := regexp_match(v_texto, 'permission denied for (\w+) ([^\s]+)', 'i');
  IF v_grupos IS NOT NULL THEN
    RETURN 'Usuário sem permissão para esta operação (' || v_grupos[2] || ').';
  END IF;
  IF v_texto ~* '(permission denied|must be owner of|violates row-level security policy|permissão negada)' THEN
    RETURN 'Usuário sem permissão para esta operação.';
  END IF;

  v_grupos := regexp_match(v_texto, 'value too long for type character varying\((\d+)\)', 'i');
  IF v_grupos IS NOT NULL THEN
    RETURN 'O texto informado ultrapassa o tamanho máximo de ' || v_grupos[1] || ' caracteres.';
  END IF;

  IF v_texto ~* '(numeric field overflow|out of range for type|integer out of range)' THEN
    RETURN 'O valor informado ultrapassa o limite permitido para o campo.';
  END IF;

  IF v_texto ~* 'division by zero' THEN
    RETURN 'Divisão por zero no cálculo. Verifique os valores informados.';
  END IF;

  IF v_texto ~* '(invalid input syntax for type (date|timestamp)|date/time field value out of range)' THEN
    RETURN 'Data inválida. Informe a data no formato dd/mm/aaaa.';
  END IF;
  IF v_texto ~* 'invalid input syntax for type (numeric|integer|bigint|smallint|double precision|real)' THEN
    RETURN 'Número inválido. Verifique o valor informado.';
  END IF;

  -- Any other error reported by the server: its message alone.
  IF v_texto ~* v_prefixo THEN
    RETURN btrim(v_principal);
  END IF;

  RETURN p_mensagem;
END
$$;
