-- Package pkg_erro: turns a database error into a sentence for the user. The
-- error window shows this sentence and keeps the raw text for support staff.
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
-- optional DETAIL/HINT/CONTEXT lines, or just the message) and, when the
-- client has them, its SQLSTATE and the name of the constraint it broke,
-- answers:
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
-- The kind of error is decided by its SQLSTATE (given, or written in the text
-- as "ERROR:  23505:  ..."), so it holds whatever language the server writes
-- its messages in; names are taken from the constraint and from what the
-- message quotes. Only without a SQLSTATE are the server's English texts
-- recognised instead.
CREATE OR REPLACE FUNCTION pkg_erro.mensagem_erro(p_mensagem text,
                                                  p_sqlstate text DEFAULT NULL,
                                                  p_restricao text DEFAULT NULL)
  RETURNS text
  LANGUAGE plpgsql STABLE
AS $$
DECLARE
  v_texto     text := p_mensagem;
  v_codigo    text := upper(btrim(nullif(p_sqlstate, '')));
  v_restricao text := nullif(btrim(p_restricao), '');
  -- The severity before the message: the client's (two spaces after it, in
  -- whatever language) or one of the usual words.
  v_prefixo   constant text := '^\s*(?:[[:upper:]]+:\s\s+|(?:ERROR|ERRO|FATAL|PANIC):\s+)([0-9A-Z]{5}:\s+)?';
  v_principal text;
  v_nomes     text[];   -- the names the message quotes, in order
  v_grupos    text[];
  v_tipo      text;
  v_tabela    text;
  v_coluna    text;
  v_pai       text;
  v_filho     text;
  v_chave     text[];   -- columns and values of a key, from the detail line
  v_tamanho   text;
  v_objeto    text;
  v_frase     text;
  v_achada    text;     -- the constraint as the catalog knows it
BEGIN
  IF v_texto IS NULL OR btrim(v_texto) = '' THEN
    RETURN p_mensagem;
  END IF;

  IF v_codigo IS NULL THEN
    v_codigo := (regexp_match(v_texto, '^\s*(?:[[:upper:]]+:\s\s+|(?:ERROR|ERRO|FATAL|PANIC):\s+)([0-9A-Z]{5}):\s'))[1];
  END IF;
  -- Primary message: the first line, without severity and error code.
  v_principal := btrim(split_part(regexp_replace(v_texto, v_prefixo, ''), E'\n', 1));
  SELECT array_agg(m[1]) INTO v_nomes
    FROM regexp_matches(v_principal, '["«»„“”]([^"«»„“”]+)["«»„“”]', 'g') m;
  v_chave := regexp_match(v_texto, '\(([^\n]*)\)=\(([^\n]*)\)');

  IF v_codigo IS NOT NULL AND v_codigo !~ '^KV' THEN
    v_tipo := CASE
      WHEN v_codigo = '23505' THEN 'unica'
      WHEN v_codigo = '23503' THEN 'estrangeira'
      WHEN v_codigo = '23502' THEN 'obrigatorio'
      WHEN v_codigo = '23514' THEN 'regra'
      WHEN v_codigo = '55P03' THEN 'bloqueio'
      WHEN v_codigo IN ('40P01', '40001') THEN 'conflito'
      WHEN v_codigo = '57014' THEN 'tempo'
      WHEN v_codigo LIKE '08%' OR v_codigo IN ('57P01', '57P02', '57P03') THEN 'conexao'
      WHEN v_codigo = '42501' THEN 'permissao'
      WHEN v_codigo = '22001' THEN 'tamanho'
      WHEN v_codigo = '22003' THEN 'estouro'
      WHEN v_codigo = '22012' THEN 'divisao'
      WHEN v_codigo IN ('22007', '22008') THEN 'data'
      WHEN v_codigo = '22P02' AND v_principal ~* '\m(date|timestamp)' THEN 'data'
      WHEN v_codigo = '22P02'
       AND v_principal ~* '\m(numeric|integer|bigint|smallint|double precision|real)\M' THEN 'numero'
      ELSE 'mensagem'
    END;
    CASE v_tipo
      WHEN 'unica' THEN
        v_restricao := coalesce(v_restricao, v_nomes[1]);
      WHEN 'estrangeira' THEN
        -- The constraint tells the two tables; the message quotes the
        -- referenced one only when a record with dependants was touched.
        SELECT c.conname, f.relname, p.relname INTO v_achada, v_filho, v_pai
          FROM pg_catalog.pg_constraint c
          JOIN pg_catalog.pg_class f ON f.oid = c.conrelid
          JOIN pg_catalog.pg_class p ON p.oid = c.confrelid
         WHERE c.contype = 'f'
           AND (c.conname = v_restricao OR (v_restricao IS NULL AND c.conname = ANY (v_nomes)))
         ORDER BY f.relname = ANY (v_nomes) DESC
         LIMIT 1;
        v_restricao := v_achada;
        IF v_restricao IS NULL THEN
          v_tipo := 'estrangeira_generica';
        ELSIF v_pai = ANY (v_nomes)
              AND (v_pai <> v_filho OR array_position(v_nomes, v_pai, array_position(v_nomes, v_pai) + 1) IS NOT NULL) THEN
          v_tipo := 'dependentes';
        ELSE
          v_tipo := 'referencia';
        END IF;
      WHEN 'obrigatorio' THEN
        v_coluna := v_nomes[1];
        v_tabela := v_nomes[2];
      WHEN 'regra' THEN
        SELECT c.conname, t.relname INTO v_achada, v_tabela
          FROM pg_catalog.pg_constraint c
          JOIN pg_catalog.pg_class t ON t.oid = c.conrelid
         WHERE c.contype = 'c'
           AND (c.conname = v_restricao OR (v_restricao IS NULL AND c.conname = ANY (v_nomes)))
         ORDER BY t.relname = ANY (v_nomes) DESC
         LIMIT 1;
        v_restricao := coalesce(v_achada, v_restricao, v_nomes[array_length(v_nomes, 1)]);
        v_tabela := coalesce(v_tabela, v_nomes[1]);
      WHEN 'permissao' THEN
        v_objeto := (regexp_match(v_principal, 'permission denied for \w+ ([^\s]+)', 'i'))[1];
      WHEN 'tamanho' THEN
        v_tamanho := (regexp_match(v_principal, '\((\d+)\)'))[1];
      ELSE
        NULL;
    END CASE;
  ELSE
    -- No SQLSTATE: the server's English texts.
    IF v_texto ~* '(duplicate key value violates unique constraint|viola a restrição de unicidade)' THEN
      v_tipo := 'unica';
      v_restricao := v_nomes[1];
    ELSIF v_texto ~* 'update or delete on table "([^"]+)" violates foreign key constraint "([^"]+)" on table "([^"]+)"' THEN
      v_tipo := 'dependentes';
      v_grupos := regexp_match(v_texto,
        'update or delete on table "([^"]+)" violates foreign key constraint "([^"]+)" on table "([^"]+)"', 'i');
      v_restricao := v_grupos[2];
      v_filho := v_grupos[3];
    ELSIF v_texto ~* 'insert or update on table "([^"]+)" violates foreign key constraint "([^"]+)"' THEN
      v_tipo := 'referencia';
      v_restricao := (regexp_match(v_texto,
        'insert or update on table "([^"]+)" violates foreign key constraint "([^"]+)"', 'i'))[2];
      v_pai := (regexp_match(v_texto, 'is not present in table "([^"]+)"', 'i'))[1];
    ELSIF v_texto ~* 'viola a restrição de chave estrangeira' THEN
      v_tipo := 'estrangeira_generica';
    ELSIF v_texto ~* 'null value in column "([^"]+)"(?: of relation "([^"]+)")? violates not-null constraint' THEN
      v_tipo := 'obrigatorio';
      v_grupos := regexp_match(v_texto,
        'null value in column "([^"]+)"(?: of relation "([^"]+)")? violates not-null constraint', 'i');
      v_coluna := v_grupos[1];
      v_tabela := v_grupos[2];
    ELSIF v_texto ~* 'new row for relation "([^"]+)" violates check constraint "([^"]+)"' THEN
      v_tipo := 'regra';
      v_grupos := regexp_match(v_texto, 'new row for relation "([^"]+)" violates check constraint "([^"]+)"', 'i');
      v_tabela := v_grupos[1];
      v_restricao := v_grupos[2];
    ELSIF v_texto ~* '(lock timeout|could not obtain lock|lock not available|canceling statement due to lock)' THEN
      v_tipo := 'bloqueio';
    ELSIF v_texto ~* '(deadlock detected|could not serialize access)' THEN
      v_tipo := 'conflito';
    ELSIF v_texto ~* 'canceling statement due to (statement|user request)' THEN
      v_tipo := 'tempo';
    ELSIF v_texto ~* ('(server closed the connection unexpectedly|terminating connection'
                      || '|no connection to the server|connection to server .* failed'
                      || '|could not connect to server|could not (receive|send) data (from|to) server'
                      || '|SSL connection has been closed unexpectedly|connection not open'
                      || '|lost synchronization with server)') THEN
      v_tipo := 'conexao';
    ELSIF v_texto ~* '(permission denied|must be owner of|violates row-level security policy|permissão negada)' THEN
      v_tipo := 'permissao';
      v_objeto := (regexp_match(v_texto, 'permission denied for \w+ ([^\s]+)', 'i'))[1];
    ELSIF v_texto ~* 'value too long for type character varying\((\d+)\)' THEN
      v_tipo := 'tamanho';
      v_tamanho := (regexp_match(v_texto, 'value too long for type character varying\((\d+)\)', 'i'))[1];
    ELSIF v_texto ~* '(numeric field overflow|out of range for type|integer out of range)' THEN
      v_tipo := 'estouro';
    ELSIF v_texto ~* 'division by zero' THEN
      v_tipo := 'divisao';
    ELSIF v_texto ~* '(invalid input syntax for type (date|timestamp)|date/time field value out of range)' THEN
      v_tipo := 'data';
    ELSIF v_texto ~* 'invalid input syntax for type (numeric|integer|bigint|smallint|double precision|real)' THEN
      v_tipo := 'numero';
    ELSIF v_texto ~* '^\s*(ERROR|ERRO|FATAL|PANIC):\s+' THEN
      v_tipo := 'mensagem';
    ELSE
      RETURN p_mensagem;
    END IF;
  END IF;

  CASE v_tipo
    WHEN 'unica' THEN
      v_frase := coalesce(pkg_erro.mensagem_restricao(v_restricao),
        'Não foi possível gravar: já existe um registro com estes dados.');
      IF v_chave IS NOT NULL THEN
        v_frase := v_frase || E'\n' || 'Valor repetido: ' || v_chave[1] || ' = ' || v_chave[2] || '.';
      END IF;
    WHEN 'dependentes' THEN
      v_frase := coalesce(pkg_erro.mensagem_restricao(v_restricao),
        'Não é possível excluir ou alterar este registro: existem registros em "'
        || v_filho || '" que dependem dele.');
    WHEN 'referencia' THEN
      v_frase := coalesce(pkg_erro.mensagem_restricao(v_restricao),
        'Não foi possível gravar: o registro informado não existe no cadastro relacionado.');
      IF v_chave IS NOT NULL AND v_pai IS NOT NULL THEN
        v_frase := v_frase || E'\n' || 'Valor não encontrado em "' || v_pai || '": '
                   || v_chave[1] || ' = ' || v_chave[2] || '.';
      END IF;
    WHEN 'estrangeira_generica' THEN
      v_frase := 'Não foi possível concluir a operação: o registro está relacionado a outro cadastro.';
    WHEN 'obrigatorio' THEN
      v_frase := CASE WHEN v_coluna IS NULL THEN 'Há um campo de preenchimento obrigatório sem valor.'
                      ELSE 'O campo "' || v_coluna || '" é de preenchimento obrigatório'
                           || coalesce(' (' || v_tabela || ')', '') || '.' END;
    WHEN 'regra' THEN
      v_frase := coalesce(pkg_erro.mensagem_restricao(v_restricao),
        'O valor informado não é permitido pela regra "' || v_restricao || '" de "' || v_tabela || '".',
        'O valor informado não é permitido por uma regra do cadastro.');
    WHEN 'bloqueio' THEN
      v_frase := 'O registro está sendo alterado por outro usuário. Aguarde alguns instantes e tente novamente.';
    WHEN 'conflito' THEN
      v_frase := 'A operação entrou em conflito com a de outro usuário e foi desfeita. Tente novamente.';
    WHEN 'tempo' THEN
      v_frase := 'A operação excedeu o tempo máximo permitido e foi cancelada.';
    WHEN 'conexao' THEN
      v_frase := 'A conexão com o banco de dados foi perdida. Feche o sistema e entre novamente.';
    WHEN 'permissao' THEN
      v_frase := 'Usuário sem permissão para esta operação' || coalesce(' (' || v_objeto || ')', '') || '.';
    WHEN 'tamanho' THEN
      v_frase := CASE WHEN v_tamanho IS NULL THEN 'O texto informado ultrapassa o tamanho máximo permitido.'
                      ELSE 'O texto informado ultrapassa o tamanho máximo de ' || v_tamanho || ' caracteres.' END;
    WHEN 'estouro' THEN
      v_frase := 'O valor informado ultrapassa o limite permitido para o campo.';
    WHEN 'divisao' THEN
      v_frase := 'Divisão por zero no cálculo. Verifique os valores informados.';
    WHEN 'data' THEN
      v_frase := 'Data inválida. Informe a data no formato dd/mm/aaaa.';
    WHEN 'numero' THEN
      v_frase := 'Número inválido. Verifique o valor informado.';
    ELSE
      v_frase := v_principal;
  END CASE;
  RETURN coalesce(nullif(v_frase, ''), p_mensagem);
END
$$;
