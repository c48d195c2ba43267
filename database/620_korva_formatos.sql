-- Small functions the quotation desk uses to show data: digits of a tax
-- number, CNPJ and CPF masks, amounts in the Brazilian way, a supplier's name
-- for a material, a supplier's state and the requests' note on an item.
--
-- Texts follow the ERP's old database, where an empty text is the same as
-- no text: a function that would answer '' answers null.
SET client_min_messages = warning;
SET ROLE korva;

-- The digits of a text, in order ('12.345.678/0001-90' gives
-- '12345678000190'); null when it holds none.
CREATE OR REPLACE FUNCTION korva.so_numero(p_texto text)
  RETURNS varchar
  LANGUAGE sql IMMUTABLE PARALLEL SAFE
AS $$
  SELECT nullif(regexp_replace(p_texto, '[^0-9]', '', 'g'), '')::varchar
$$;

-- A number's digits in a mask of '9's (each '9' takes one digit, anything
-- else is copied), the digits padded with zeros on the left to the mask's
-- length. Null without digits; a number longer than the mask comes back as
-- its digits alone, since no mask fits it.
CREATE OR REPLACE FUNCTION korva.aplica_mascara(p_texto text, p_mascara text)
  RETURNS varchar
  LANGUAGE plpgsql IMMUTABLE PARALLEL SAFE
AS $$
DECLARE
  v_digitos   text := korva.so_numero(p_texto);
  v_tamanho   integer := length(p_mascara) - length(replace(p_mascara, '9', ''));
  v_resultado text := '';
  v_proximo   integer := 1;
  v_caractere text;
BEGIN
  IF v_digitos IS NULL THEN
    RETURN NULL;
  END IF;
  IF length(v_digitos) > v_tamanho THEN
    RETURN v_digitos;
  END IF;
  v_digitos := lpad(v_digitos, v_tamanho, '0');
  FOREACH v_caractere IN ARRAY regexp_split_to_array(p_mascara, '') LOOP
    IF v_caractere = '9' THEN
      v_resultado := v_resultado || substr(v_digitos, v_proximo, 1);
      v_proximo := v_proximo + 1;
    ELSE
      v_resultado := v_resultado || v_caractere;
    END IF;
  END LOOP;
  RETURN v_resultado;
END
$$;

-- A company's tax number as 99.999.999/9999-99.
CREATE OR REPLACE FUNCTION korva.formata_cnpj(p_cnpj text)
  RETURNS varchar
  LANGUAGE sql IMMUTABLE PARALLEL SAFE
AS $$ SELECT korva.aplica_mascara(p_cnpj, '99.999.999/9999-99') $$;

-- A person's tax number as 999.999.999-99.
CREATE OR REPLACE FUNCTION korva.formata_cpf(p_cpf text)
  RETURNS varchar
  LANGUAGE sql IMMUTABLE PARALLEL SAFE
AS $$ SELECT korva.aplica_mascara(p_cpf, '999.999.999-99') $$;

-- An amount with two decimals as the buyers write it: 1.234,56 (-0,01 for
-- a negative one). Used in the messages of the stored routines.
CREATE OR REPLACE FUNCTION korva.formata_valor(p_valor numeric)
  RETURNS varchar
  LANGUAGE sql IMMUTABLE PARALLEL SAFE
AS $$
  SELECT translate(to_char(round(p_valor, 2), 'FM999,999,999,999,990.00'), ',.', '.,')::varchar
$$;

-- A percentage or a quantity without the zeros that add nothing after the
-- decimal comma: 50 gives '50', 33.33330 gives '33,3333'.
CREATE OR REPLACE FUNCTION korva.formata_numero(p_valor numeric)
  RETURNS varchar
  LANGUAGE sql IMMUTABLE PARALLEL SAFE
AS $$ SELECT replace(trim_scale(p_valor)::text, '.', ',')::varchar $$;

-- The name of a material as the supplier knows it (its own name in the
-- supplier's assortment), else the material's name. Orders and proposal
-- forms print it for the supplier.
CREATE OR REPLACE FUNCTION korva_mat.nome_material(p_codigo_material numeric, p_codigo_fornecedor numeric DEFAULT NULL)
  RETURNS varchar
  LANGUAGE sql STABLE
AS $$
  SELECT coalesce((SELECT nullif(btrim(mf.nome_material), '')
                     FROM korva_mat.material_fornecedor mf
                    WHERE mf.codigo_material = p_codigo_material
                      AND mf.codigo_fornecedor = p_codigo_fornecedor),
                  (SELECT m.nome FROM korva_mat.material m WHERE m.codigo_material = p_codigo_material))::varchar
$$;

-- State of a supplier: 'A' active, 'B' blocked, 'I' inactive; null for a
-- supplier that does not exist. Blocked suppliers are not offered as
-- participants.
CREATE OR REPLACE FUNCTION korva_mat.situacao_fornecedor(p_codigo_fornecedor numeric)
  RETURNS varchar
  LANGUAGE sql STABLE
AS $$
  SELECT f.situacao FROM korva_mat.fornecedor f WHERE f.codigo_fornecedor = p_codigo_fornecedor
$$;

-- What the requests bound to a purchase process say about one material:
-- their notes, each once, in the order the requests were made, one per line.
-- Null when none has a note.
CREATE OR REPLACE FUNCTION pkg_solicitacao_compra.observacao(p_ano_processo numeric, p_numero_processo numeric,
                                                             p_codigo_material numeric)
  RETURNS varchar
  LANGUAGE sql STABLE
AS $$
  SELECT string_agg(o.texto, E'\n' ORDER BY o.primeira)::varchar
    FROM (SELECT btrim(s.observacao) AS texto,
                 min(ARRAY[s.ano_solicitacao, s.numero_solicitacao]) AS primeira
            FROM korva_mat.solicitacao_compra s
           WHERE s.ano_processo = p_ano_processo
             AND s.numero_processo = p_numero_processo
             AND s.codigo_material = p_codigo_material
             AND btrim(s.observacao) <> ''
           GROUP BY btrim(s.observacao)) o
$$;

RESET ROLE;
GRANT EXECUTE ON FUNCTION korva.so_numero(text), korva.aplica_mascara(text, text), korva.formata_cnpj(text),
      korva.formata_cpf(text), korva.formata_valor(numeric), korva.formata_numero(numeric),
      korva_mat.nome_material(numeric, numeric), korva_mat.situacao_fornecedor(numeric),
      pkg_solicitacao_compra.observacao(numeric, numeric, numeric)
   TO korva_user;
