-- Holidays and the due date of a payment: a payment never falls due on a day
-- the company does not work (a weekend, a national holiday, a holiday of the
-- company's own city); it moves to the next working day.
SET client_min_messages = warning;
SET ROLE korva;

-- Holidays. A row without a company is a national holiday, kept by everybody;
-- a row with a company is kept by that company only (its city's holidays).
CREATE SEQUENCE IF NOT EXISTS korva_fin.sq_feriado;
CREATE TABLE IF NOT EXISTS korva_fin.feriado (
  id_feriado     numeric(10)  NOT NULL DEFAULT nextval('korva_fin.sq_feriado'),
  data           date         NOT NULL,
  descricao      varchar(100) NOT NULL,
  codigo_empresa numeric(4),
  CONSTRAINT pk_feriado PRIMARY KEY (id_feriado),
  CONSTRAINT fk_feriado_empresa FOREIGN KEY (codigo_empresa)
    REFERENCES korva_fis.empresa (codigo_empresa) ON DELETE CASCADE
);
-- One holiday a day for everybody and one a day for each company.
CREATE UNIQUE INDEX IF NOT EXISTS uk_feriado_nacional
  ON korva_fin.feriado (data) WHERE codigo_empresa IS NULL;
CREATE UNIQUE INDEX IF NOT EXISTS uk_feriado_empresa
  ON korva_fin.feriado (codigo_empresa, data) WHERE codigo_empresa IS NOT NULL;

-- Easter Sunday of a year of the Gregorian calendar (the anonymous Gregorian
-- computus); the movable holidays are counted from it.
CREATE OR REPLACE FUNCTION korva_fin.domingo_pascoa(p_ano integer)
  RETURNS date
  LANGUAGE plpgsql IMMUTABLE STRICT
AS $$
DECLARE
  a integer := p_ano % 19;
  b integer := p_ano / 100;
  c integer := p_ano % 100;
  d integer := b / 4;
  e integer := b % 4;
  f integer := (b + 8) / 25;
  g integer := (b - f + 1) / 3;
  h integer := (19 * a + b - d - g + 15) % 30;
  i integer := c / 4;
  k integer := c % 4;
  l integer := (32 + 2 * e + 2 * i - h - k) % 7;
  m integer := (a + 11 * h + 22 * l) / 451;
  v_mes integer := (h + l - 7 * m + 114) / 31;
  v_dia integer := ((h + l - 7 * m + 114) % 31) + 1;
BEGIN
  IF p_ano < 1583 THEN
    RAISE EXCEPTION 'Ano % fora do calendário gregoriano.', p_ano
      USING ERRCODE = 'invalid_parameter_value';
  END IF;
  RETURN make_date(p_ano, v_mes, v_dia);
END
$$;

-- The national holidays of a year on which banks and companies do not work:
-- the fixed dates, Carnival Monday and Tuesday, Good Friday and Corpus Christi.
CREATE OR REPLACE FUNCTION korva_fin.feriados_nacionais(p_ano integer)
  RETURNS TABLE (data date, descricao varchar)
  LANGUAGE sql IMMUTABLE STRICT
AS $$
  SELECT make_date(p_ano, f.mes, f.dia), f.descricao::varchar
    FROM (VALUES (1, 1, 'Confraternização Universal'),
                 (4, 21, 'Tiradentes'),
                 (5, 1, 'Dia do Trabalho'),
                 (9, 7, 'Independência do Brasil'),
                 (10, 12, 'Nossa Senhora Aparecida'),
                 (11, 2, 'Finados'),
                 (11, 15, 'Proclamação da República'),
                 (11, 20, 'Dia Nacional de Zumbi e da Consciência Negra'),
                 (12, 25, 'Natal')) AS f (mes, dia, descricao)
  UNION ALL
  SELECT korva_fin.domingo_pascoa(p_ano) + m.dias, m.descricao::varchar
    FROM (VALUES (-48, 'Carnaval (segunda-feira)'),
                 (-47, 'Carnaval (terça-feira)'),
                 (-2, 'Sexta-feira Santa'),
                 (60, 'Corpus Christi')) AS m (dias, descricao)
$$;

-- The national holidays of the years the ERP is in use now; an installation
-- adds later years the same way (INSERT ... SELECT FROM feriados_nacionais).
-- Rows already there are left alone (and draw no key from the sequence).
INSERT INTO korva_fin.feriado (data, descricao, codigo_empresa)
SELECT f.data, f.descricao, NULL
  FROM generate_series(2025, 2027) AS a (ano)
  CROSS JOIN LATERAL korva_fin.feriados_nacionais(a.ano) f
 WHERE NOT EXISTS (SELECT 1 FROM korva_fin.feriado x
                    WHERE x.data = f.data AND x.codigo_empresa IS NULL);

-- Whether the company works on a day: not on Saturdays, Sundays, national
-- holidays or the company's own holidays.
CREATE OR REPLACE FUNCTION pkg_financeiro.dia_util(p_codigo_empresa numeric, p_data date)
  RETURNS boolean
  LANGUAGE sql STABLE
AS $$
  SELECT extract(isodow FROM p_data) < 6
     AND NOT EXISTS (SELECT 1
                       FROM korva_fin.feriado f
                      WHERE f.data = p_data
                        AND (f.codigo_empresa IS NULL OR f.codigo_empresa = p_codigo_empresa))
$$;

-- The due date of a payment as the company pays it: the date itself when the
-- company works that day, else the next day it works. A null date stays null.
CREATE OR REPLACE FUNCTION pkg_financeiro.vencimento_prorrogado(p_codigo_empresa numeric, p_data date)
  RETURNS date
  LANGUAGE plpgsql STABLE
AS $$
DECLARE
  v_data date := p_data;
BEGIN
  IF p_data IS NULL THEN
    RETURN NULL;
  END IF;
  -- A year without a working day cannot happen; the bound only keeps a
  -- mistaken holiday table from holding the session forever.
  FOR i IN 1..366 LOOP
    IF pkg_financeiro.dia_util(p_codigo_empresa, v_data) THEN
      RETURN v_data;
    END IF;
    v_data := v_data + 1;
  END LOOP;
  RAISE EXCEPTION 'Não há dia útil no ano seguinte a % para a empresa %: verifique o cadastro de feriados.',
    to_char(p_data, 'DD/MM/YYYY'), p_codigo_empresa
    USING ERRCODE = 'data_exception';
END
$$;
