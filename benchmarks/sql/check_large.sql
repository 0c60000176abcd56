-- Sizes, skew and consistency of a database filled by seed_large.sql.
--   mariadb -t DBNAME < benchmarks/sql/check_large.sql
-- The consistency lines must show 0 (the demo's own oddities excepted: its
-- service 16 points at the missing establishment 999, its establishments 10
-- and 11 share one CNPJ, its requirement rows 1 and 8 are one pair twice).

SELECT 'cliente' AS tabela, COUNT(*) AS linhas FROM cliente
UNION ALL SELECT 'servico', COUNT(*) FROM servico
UNION ALL SELECT 'servico_boleto', COUNT(*) FROM servico_boleto
UNION ALL SELECT 'retorno_arquivo', COUNT(*) FROM retorno_arquivo
UNION ALL SELECT 'servico_exisgencia', COUNT(*) FROM servico_exisgencia
UNION ALL SELECT 'prefeitura', COUNT(*) FROM prefeitura
UNION ALL SELECT 'localidade', COUNT(*) FROM localidade
UNION ALL SELECT 'bairros', COUNT(*) FROM bairros
UNION ALL SELECT 'atividade', COUNT(*) FROM atividade
UNION ALL SELECT 'usuario', COUNT(*) FROM usuario
UNION ALL SELECT 'exisgencia', COUNT(*) FROM exisgencia;

-- ---- consistency -------------------------------------------------------------
SELECT 'view rows - base rows' AS verificacao,
       (SELECT COUNT(*) FROM cliente_view) - (SELECT COUNT(*) FROM cliente) AS cliente_view,
       (SELECT COUNT(*) FROM servico_vw) - (SELECT COUNT(*) FROM servico) AS servico_vw,
       (SELECT COUNT(*) FROM servico_boleto_vw) - (SELECT COUNT(*) FROM servico_boleto) AS servico_boleto_vw,
       (SELECT COUNT(*) FROM exisgencia_vw) - (SELECT COUNT(*) FROM servico_exisgencia) AS exisgencia_vw,
       (SELECT COUNT(*) FROM usuario_vw) - (SELECT COUNT(*) FROM usuario) AS usuario_vw;
SELECT 'repeated or malformed CNPJ/CPF' AS verificacao,
       COUNT(*) - COUNT(DISTINCT CLIENTE_CNPJ_CPF) AS repetidos,
       SUM(CLIENTE_CNPJ_CPF NOT REGEXP '^([0-9]{11}|[0-9]{14})$') AS malformados,
       SUM(LENGTH(CLIENTE_CNPJ_CPF) = 11 XOR tipoEmpresa LIKE '1%') AS tipo_errado
FROM cliente;
SELECT 'dangling references' AS verificacao,
       (SELECT COUNT(*) FROM servico s LEFT JOIN cliente c ON c.CLIENTE_CODIGO = s.CLIENTE_CODIGO
         WHERE c.CLIENTE_CODIGO IS NULL) AS servico_cliente,
       (SELECT COUNT(*) FROM servico s LEFT JOIN usuario u ON u.USUARIO_CODIGO = s.USUARIO_CODIGO
         WHERE s.USUARIO_CODIGO IS NOT NULL AND u.USUARIO_CODIGO IS NULL) AS servico_usuario,
       (SELECT COUNT(*) FROM servico s LEFT JOIN situacao t ON t.SITUACAO_CODIGO = s.SITUACAO_CODIGO
         WHERE t.SITUACAO_CODIGO IS NULL) AS servico_situacao,
       (SELECT COUNT(*) FROM servico_boleto b LEFT JOIN servico s ON s.SERVICO_CODIGO = b.codServico
         WHERE s.SERVICO_CODIGO IS NULL) AS boleto_servico,
       (SELECT COUNT(*) FROM servico_exisgencia e LEFT JOIN servico s ON s.SERVICO_CODIGO = e.idServico
         WHERE s.SERVICO_CODIGO IS NULL) AS exigencia_servico,
       (SELECT COUNT(*) FROM cliente c LEFT JOIN bairros b ON b.BAI_NU_SEQUENCIAL = c.BAI_NUMERO
         WHERE c.BAI_NUMERO IS NOT NULL AND (b.BAI_NU_SEQUENCIAL IS NULL OR b.LOC_NU_SEQUENCIAL <> c.LOC_NU_SEQUENCIAL))
         AS cliente_bairro_de_outra_cidade,
       (SELECT COUNT(*) FROM (SELECT idServico, idExisgencia FROM servico_exisgencia
                              GROUP BY idServico, idExisgencia HAVING COUNT(*) > 1) d) AS exigencia_repetida;

SELECT 'return runs without their file' AS verificacao,
       (SELECT COUNT(DISTINCT b.atualizacao) FROM servico_boleto b
         LEFT JOIN retorno_arquivo r ON r.carimbo = b.atualizacao
         WHERE b.atualizacao IS NOT NULL AND r.idRetornoArquivo IS NULL) AS sem_arquivo;

-- ---- establishments ----------------------------------------------------------
SELECT l.LOC_NU_SEQUENCIAL, l.LOC_NO AS cidade, COUNT(*) AS estabelecimentos,
       ROUND(100 * COUNT(*) / (SELECT COUNT(*) FROM cliente), 1) AS pct
FROM cliente c JOIN localidade l ON l.LOC_NU_SEQUENCIAL = c.LOC_NU_SEQUENCIAL
GROUP BY l.LOC_NU_SEQUENCIAL, l.LOC_NO ORDER BY COUNT(*) DESC;

SELECT 'neighbourhoods of the capital' AS bairros, COUNT(*) AS com_estabelecimentos, MAX(n) AS maior,
       MIN(n) AS menor, ROUND(AVG(n)) AS media
FROM (SELECT c.BAI_NUMERO, COUNT(*) AS n FROM cliente c WHERE c.LOC_NU_SEQUENCIAL = 1 GROUP BY c.BAI_NUMERO) x;
SELECT b.BAI_NU_SEQUENCIAL, b.BAI_NO, l.LOC_NO AS cidade, COUNT(*) AS estabelecimentos
FROM cliente c JOIN bairros b ON b.BAI_NU_SEQUENCIAL = c.BAI_NUMERO
JOIN localidade l ON l.LOC_NU_SEQUENCIAL = b.LOC_NU_SEQUENCIAL
GROUP BY b.BAI_NU_SEQUENCIAL, b.BAI_NO, l.LOC_NO ORDER BY COUNT(*) DESC LIMIT 12;
SELECT bairro AS bairro_pelo_nome, COUNT(*) AS estabelecimentos FROM cliente_view
GROUP BY bairro ORDER BY COUNT(*) DESC LIMIT 5;

SELECT situacao, COUNT(*) AS estabelecimentos, ROUND(100 * COUNT(*) / (SELECT COUNT(*) FROM cliente), 1) AS pct
FROM cliente GROUP BY situacao ORDER BY COUNT(*) DESC;
SELECT tipoEmpresa, COUNT(*) FROM cliente GROUP BY tipoEmpresa;
SELECT CASE WHEN siapi IS NULL THEN 'NULL' WHEN siapi = '' THEN 'empty'
            WHEN siapi REGEXP '^[0-9]{12}$' THEN 'number' ELSE 'other text' END AS siapi,
       COUNT(*) FROM cliente GROUP BY 1 ORDER BY 2 DESC;
SELECT YEAR(CLIENTE_DATA_CADASTRO) AS ano_cadastro, COUNT(*) FROM cliente GROUP BY 1 ORDER BY 1;

-- Words of the names: rows a "like '%WORD%'" search on the three columns of
-- the establishment search finds.
SELECT w.palavra,
       (SELECT COUNT(*) FROM cliente c WHERE c.CLIENTE_RAZAO_SOCIAL LIKE CONCAT('%', w.palavra, '%')
           OR c.CLIENTE_CNPJ_CPF LIKE CONCAT('%', w.palavra, '%')
           OR c.CLIENTE_FANTASIA LIKE CONCAT('%', w.palavra, '%')) AS linhas
FROM (SELECT 'SAO JORGE' AS palavra UNION ALL SELECT 'PRIMAVERA' UNION ALL SELECT 'ALVORADA'
      UNION ALL SELECT 'PANIFICADORA' UNION ALL SELECT 'FARMACIA' UNION ALL SELECT 'OLIVEIRA'
      UNION ALL SELECT 'ESMERALDA' UNION ALL SELECT 'BARAUNA' UNION ALL SELECT 'MARIA'
      UNION ALL SELECT 'LTDA' UNION ALL SELECT '0001') w;

-- ---- services -----------------------------------------------------------------
SELECT ano, COUNT(*) AS servicos, ROUND(100 * COUNT(*) / (SELECT COUNT(*) FROM servico), 1) AS pct
FROM servico GROUP BY ano ORDER BY ano;
SELECT st.SITUACAO_DESCRICAO, COUNT(*) AS servicos FROM servico s
LEFT JOIN situacao st ON st.SITUACAO_CODIGO = s.SITUACAO_CODIGO GROUP BY st.SITUACAO_DESCRICAO ORDER BY 2 DESC;
SELECT 'services per inspector' AS vistoriadores, COUNT(*) AS com_servicos, MAX(n) AS maior, MIN(n) AS menor
FROM (SELECT USUARIO_CODIGO, COUNT(*) AS n FROM servico GROUP BY USUARIO_CODIGO) x;
SELECT 'establishments by number of services' AS servicos_por_estabelecimento, n, COUNT(*) AS estabelecimentos
FROM (SELECT c.CLIENTE_CODIGO, COUNT(s.SERVICO_CODIGO) AS n FROM cliente c
      LEFT JOIN servico s ON s.CLIENTE_CODIGO = c.CLIENTE_CODIGO GROUP BY c.CLIENTE_CODIGO) x
GROUP BY n ORDER BY n LIMIT 12;
SELECT 'on the route' AS rota, COUNT(*) FROM servico WHERE rota = 'S';

-- ---- boletos, requirements, city hall list -----------------------------------
SELECT remessa, situacao IS NULL AS sem_situacao_do_banco, COUNT(*) AS boletos FROM servico_boleto
GROUP BY remessa, situacao IS NULL ORDER BY COUNT(*) DESC;
SELECT 'services by number of boletos' AS boletos_por_servico, n, COUNT(*) AS servicos
FROM (SELECT s.SERVICO_CODIGO, COUNT(b.idServicoBoleto) AS n FROM servico s
      LEFT JOIN servico_boleto b ON b.codServico = s.SERVICO_CODIGO GROUP BY s.SERVICO_CODIGO) x
GROUP BY n ORDER BY n;
SELECT 'boletos per return run' AS retorno, COUNT(*) AS corridas, MAX(n) AS maior, ROUND(AVG(n)) AS media
FROM (SELECT atualizacao, COUNT(*) AS n FROM servico_boleto WHERE atualizacao IS NOT NULL GROUP BY atualizacao) x;
SELECT situacao, COUNT(*) AS exigencias FROM servico_exisgencia GROUP BY situacao;
SELECT YEAR(data) AS ano, COUNT(*) AS exigencias, SUM(situacao = 'PENDENTE') AS pendentes
FROM servico_exisgencia GROUP BY 1 ORDER BY 1;
SELECT contem, COUNT(*) AS linhas, COUNT(DISTINCT cnpj) AS cnpjs,
       SUM(cnpj IN (SELECT CLIENTE_CNPJ_CPF FROM cliente)) AS no_cadastro
FROM prefeitura GROUP BY contem;
SELECT COALESCE(obs, '(NULL)') AS obs, COUNT(*) FROM prefeitura GROUP BY obs ORDER BY 2 DESC;
