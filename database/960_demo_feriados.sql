-- Demo world: the holidays of the companies' cities. Rows already there are
-- left alone (and draw no key from the sequence).
SET client_min_messages = warning;
SET ROLE korva;

-- Company 1 works in Curitiba (8 September, Nossa Senhora da Luz dos
-- Pinhais), company 2 in Joinville (9 March, the city's anniversary).
INSERT INTO korva_fin.feriado (data, descricao, codigo_empresa)
SELECT make_date(a.ano, c.mes, c.dia), c.descricao, c.empresa
  FROM generate_series(2025, 2027) AS a (ano)
  CROSS JOIN (VALUES (1, 9, 8, 'Nossa Senhora da Luz dos Pinhais (Curitiba)'),
                     (2, 3, 9, 'Aniversário de Joinville')) AS c (empresa, mes, dia, descricao)
 WHERE NOT EXISTS (SELECT 1 FROM korva_fin.feriado x
                    WHERE x.data = make_date(a.ano, c.mes, c.dia) AND x.codigo_empresa = c.empresa);
