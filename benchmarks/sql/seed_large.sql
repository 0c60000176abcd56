-- Scale data set of a large region, for the benchmarks (SQL timings and the
-- typing benchmarks of the windows).
--
-- Load it into a database holding sql/schema.sql, with or without
-- sql/demo.sql (load_large.sh loads schema + demo + this file):
--   mariadb DBNAME < benchmarks/sql/seed_large.sql
-- The reference rows the data needs and the demo also has (situations,
-- ranks, the three demo cities, the eight demo neighbourhoods, activities
-- 1-9, requirement texts 1-10, the configuration row) are written with
-- INSERT IGNORE and the demo's own values, so they are left alone when the
-- demo is there. Every generated row has a key above 1000 (above every demo
-- key; the demo's missing establishment 999 stays missing), so the data is the
-- same in both cases.
--
-- Sizes (defaults), over 40 cities and 746 neighbourhoods:
--   cliente            200 000  half in the capital (TREMONTE, city 1); the
--                               other 39 cities on a long tail (the largest
--                               about 19 000, the smallest about 650)
--   servico            500 000  2008 to 2019, growing: about 64% in 2017-2019
--   servico_boleto     500 000  82% of the services with one boleto, 9% with
--                               a second copy as well, 9% with none
--   servico_exisgencia 400 000  about 30% PENDENTE, the rest BAIXADA
--   prefeitura         150 000  the capital's company list
--   retorno_arquivo      3 113  one per return run that stamped boletos
--   usuario                 40  inspectors, keys 5-44 (5-12 no longer active)
-- About 550 MB of tables and indexes in InnoDB.
-- Lower them by setting the variables in the same session first, e.g.
--   (echo 'SET @n_clientes = 20000, @n_servicos = 50000, @n_boletos = 50000,
--          @n_exigencias = 40000;'; cat seed_large.sql) | mariadb DBNAME
-- (@n_prefeitura follows @n_clientes unless set: three quarters of it).
-- @hoje (default 2019-12-13) is the data set's "today": the establishment
-- search offers the years 14 to 20 with 19 chosen, so the recent years are
-- 2017-2019.
-- @com_alertas = 0 leaves out the few services waiting for their fee ("GERAR
-- TAXA") and the internet requests (situation 18), which make the main
-- window announce something at every start.
--
-- Generation time, default sizes, on this machine (2 cores, MariaDB 10.11,
-- the private server of load_large.sh with a 1 GB buffer pool, schema and
-- demo loaded first): 147-184 s (2026-12-12; the longer with other builds
-- running). A tenth of the sizes: 12-19 s.
--
-- Everything is set-based (INSERT ... SELECT over MariaDB's Sequence engine
-- tables seq_1_to_N, window functions for numbering); no loops. Values come
-- from slices of MD5 of the row number with a salt per table, read as
-- fractions in [0, 1), so every run gives the same data. Skew:
--   * cities: city 1 gets half; the others a log-uniform rank (Zipf-like);
--   * neighbourhoods: rank j = floor(n * u^2) inside the city, so the centre
--     of the capital holds about 5% of its establishments and the smallest
--     about 0.12% each (a few big neighbourhoods, many small ones);
--   * kinds of business weighted (supermarkets and restaurants common,
--     hospitals rare); name words picked with u^1.6, so a word typed in the
--     search box finds hundreds to a few thousand rows;
--   * services grow exponentially over time (keys follow the date) and go to
--     establishments already registered at that date; statuses, boleto
--     remittance states and pending requirements depend on the age.
-- CNPJs and CPFs carry valid check digits and are unique (a permutation of
-- the row number); SIAPI texts are filled, empty or NULL.

SET NAMES utf8mb4;

SET @n_clientes   = COALESCE(@n_clientes, 200000);
SET @n_servicos   = COALESCE(@n_servicos, 500000);
SET @n_boletos    = COALESCE(@n_boletos, 500000);
SET @n_exigencias = COALESCE(@n_exigencias, 400000);
SET @n_prefeitura = COALESCE(@n_prefeitura, @n_clientes * 3 DIV 4);
SET @hoje         = CAST(COALESCE(@hoje, '2019-12-13') AS DATE);
SET @com_alertas  = COALESCE(@com_alertas, 1);

SET @k0       = 1000;                 -- generated keys are @k0 + 1, @k0 + 2, ...
SET @ini_cad  = '2005-01-03';         -- first registration of the generated establishments
SET @ini_srv  = '2008-01-02';         -- first generated service
SET @dias_cad = DATEDIFF(@hoje, @ini_cad);
SET @dias_srv = DATEDIFF(@hoje, @ini_srv);
SET @nb_capital = 350;                -- neighbourhoods of the capital

-- ---------------------------------------------------------------------------
-- Helpers (dropped at the end)
-- ---------------------------------------------------------------------------

DROP FUNCTION IF EXISTS seed_dv_mod11;
DROP FUNCTION IF EXISTS seed_dv_cpf;
DROP FUNCTION IF EXISTS seed_cnpj;
DROP FUNCTION IF EXISTS seed_cpf;

-- Check digit of up to 13 digits, weights 2..9 repeating from the right
-- (the CNPJ rule).
CREATE FUNCTION seed_dv_mod11(t VARCHAR(13)) RETURNS INT DETERMINISTIC NO SQL
RETURN (11 - MOD(SUBSTRING(LPAD(t, 13, '0'), 1, 1) * 6 + SUBSTRING(LPAD(t, 13, '0'), 2, 1) * 5
               + SUBSTRING(LPAD(t, 13, '0'), 3, 1) * 4 + SUBSTRING(LPAD(t, 13, '0'), 4, 1) * 3
               + SUBSTRING(LPAD(t, 13, '0'), 5, 1) * 2 + SUBSTRING(LPAD(t, 13, '0'), 6, 1) * 9
               + SUBSTRING(LPAD(t, 13, '0'), 7, 1) * 8 + SUBSTRING(LPAD(t, 13, '0'), 8, 1) * 7
               + SUBSTRING(LPAD(t, 13, '0'), 9, 1) * 6 + SUBSTRING(LPAD(t, 13, '0'), 10, 1) * 5
               + SUBSTRING(LPAD(t, 13, '0'), 11, 1) * 4 + SUBSTRING(LPAD(t, 13, '0'), 12, 1) * 3
               + SUBSTRING(LPAD(t, 13, '0'), 13, 1) * 2, 11)) % 11 % 10;

-- Check digit of up to 10 digits, weights 2, 3, 4, ... from the right (the
-- CPF rule).
CREATE FUNCTION seed_dv_cpf(t VARCHAR(10)) RETURNS INT DETERMINISTIC NO SQL
RETURN (11 - MOD(SUBSTRING(LPAD(t, 10, '0'), 1, 1) * 11 + SUBSTRING(LPAD(t, 10, '0'), 2, 1) * 10
               + SUBSTRING(LPAD(t, 10, '0'), 3, 1) * 9 + SUBSTRING(LPAD(t, 10, '0'), 4, 1) * 8
               + SUBSTRING(LPAD(t, 10, '0'), 5, 1) * 7 + SUBSTRING(LPAD(t, 10, '0'), 6, 1) * 6
               + SUBSTRING(LPAD(t, 10, '0'), 7, 1) * 5 + SUBSTRING(LPAD(t, 10, '0'), 8, 1) * 4
               + SUBSTRING(LPAD(t, 10, '0'), 9, 1) * 3 + SUBSTRING(LPAD(t, 10, '0'), 10, 1) * 2, 11)) % 11 % 10;

CREATE FUNCTION seed_cnpj(b CHAR(12)) RETURNS CHAR(14) DETERMINISTIC NO SQL
RETURN CONCAT(b, seed_dv_mod11(b), seed_dv_mod11(CONCAT(b, seed_dv_mod11(b))));

CREATE FUNCTION seed_cpf(b CHAR(9)) RETURNS CHAR(11) DETERMINISTIC NO SQL
RETURN CONCAT(b, seed_dv_cpf(b), seed_dv_cpf(CONCAT(b, seed_dv_cpf(b))));

-- Word lists: one row per word, numbered from 0 in the order written.
DROP TABLE IF EXISTS seed_lista;
CREATE TABLE seed_lista (
  lista VARCHAR(12) NOT NULL,
  i     INT NOT NULL,
  txt   VARCHAR(120) NOT NULL,
  PRIMARY KEY (lista, i)
) ENGINE=InnoDB;

-- Name words of companies and trade names.
SET @l = 'SAO JORGE|SAO JOSE|SANTA LUZIA|BOA VISTA|PRIMAVERA|SANTA RITA|ALVORADA|SANTO ANTONIO|BOM JESUS|ESPERANCA|CENTRAL|POPULAR|SAO FRANCISCO|NOSSA SENHORA|IDEAL|MODELO|BRASIL|PLANALTO|CERRADO|PIONEIRO|ESTRELA|PARAISO|HORIZONTE|UNIAO|VITORIA|PROGRESSO|NOVA ERA|BOA ESPERANCA|AURORA|SOL NASCENTE|SANTA CRUZ|VERA CRUZ|TRES IRMAOS|DOIS IRMAOS|TRIUNFO|FUTURO|NOVO TEMPO|GUANABARA|COPACABANA|ATLANTICO|AMAZONAS|ARAGUAIA|TOCANTINS|PARANAIBA|PANTANAL|GOIAS|MINAS|BAHIA|NORDESTE|SERTANEJO|RIO VERDE|RIO BRANCO|MONTE CARLO|MONTE SIAO|AGUA LIMPA|AGUA VIVA|LUA NOVA|JATOBA|IPE AMARELO|BURITI|PEQUI|MANGUEIRA|PALMEIRAS|AROEIRA|CEDRO|JACARANDA|GIRASSOL|ORQUIDEA|MARGARIDA|VIOLETA|LIRIO|ACACIA|BEIJA FLOR|SABIA|TUCANO|ARARA|CANARIO|GAVIAO|FALCAO|LEAO|AGUIA|CRISTAL|DIAMANTE|OURO FINO|OURO VERDE|DOURADO|PEROLA|SAFIRA|RUBI|ESMERALDA|TOPAZIO|QUARTZO|REAL|IMPERIAL|PRINCIPE|RAINHA|CAMPEAO|VENCEDOR|AMIGO|FAMILIA|BOM PRECO|ECONOMICO|EXPRESSO|PRATICO|GIGANTE|MAXIMO|MEGA|PRIME|MASTER|GLOBAL|UNIVERSAL|NACIONAL|REGIONAL|TREMONTE|FENDAVO|SERRA DOURADA|VALE VERDE|LAGO AZUL|CACHOEIRA|CASCATA|BOSQUE|PRADO|CAMPINA|CHAPADA|VEREDA|RECANTO|ALDEIA|PONTAL|MIRANTE|ITAPUA|IGUACU|CARAJAS|TAPAJOS|XINGU|MARAJO|PIRINEUS|CANASTRA|MANTIQUEIRA|ITATIAIA|JUREMA|JANDAIA|SUCUPIRA|BARAUNA';
INSERT INTO seed_lista SELECT 'nome', seq - 1, SUBSTRING_INDEX(SUBSTRING_INDEX(@l, '|', seq), '|', -1)
FROM seq_1_to_1000 WHERE seq <= 1 + LENGTH(@l) - LENGTH(REPLACE(@l, '|', ''));

SET @l = 'SILVA|SANTOS|OLIVEIRA|SOUZA|RODRIGUES|FERREIRA|ALVES|PEREIRA|LIMA|GOMES|COSTA|RIBEIRO|MARTINS|CARVALHO|ALMEIDA|LOPES|SOARES|FERNANDES|VIEIRA|BARBOSA|ROCHA|DIAS|NASCIMENTO|ANDRADE|MOREIRA|NUNES|MARQUES|MACHADO|MENDES|FREITAS|CARDOSO|RAMOS|GONCALVES|SANTANA|TEIXEIRA|ARAUJO|CASTRO|PINTO|CAMPOS|MONTEIRO|BORGES|REIS|MIRANDA|MOURA|CAVALCANTE|AZEVEDO|CUNHA|BATISTA|FONSECA|RESENDE|QUEIROZ|BRITO|TAVARES|PRADO|GUIMARAES|VASCONCELOS|XAVIER|SIQUEIRA|AGUIAR|MEIRELES|CORREIA|PIRES|MOTA|FARIAS';
INSERT INTO seed_lista SELECT 'sobrenome', seq - 1, SUBSTRING_INDEX(SUBSTRING_INDEX(@l, '|', seq), '|', -1)
FROM seq_1_to_1000 WHERE seq <= 1 + LENGTH(@l) - LENGTH(REPLACE(@l, '|', ''));

SET @l = 'JOSE|ANTONIO|JOAO|FRANCISCO|LUIZ|PAULO|CARLOS|MANOEL|PEDRO|MARCOS|RAIMUNDO|SEBASTIAO|MARCELO|JORGE|GERALDO|FERNANDO|FABIO|ROBERTO|MARCIO|EDSON|ANDRE|SERGIO|DANIEL|RODRIGO|RAFAEL|JOAQUIM|RICARDO|EDUARDO|ALEXANDRE|BRUNO|GUSTAVO|THIAGO|FELIPE|LUCAS|MATHEUS|GABRIEL|LEANDRO|WESLEY|RONALDO|VALDIR';
INSERT INTO seed_lista SELECT 'prenome_m', seq - 1, SUBSTRING_INDEX(SUBSTRING_INDEX(@l, '|', seq), '|', -1)
FROM seq_1_to_1000 WHERE seq <= 1 + LENGTH(@l) - LENGTH(REPLACE(@l, '|', ''));

SET @l = 'MARIA|ANA|FRANCISCA|ANTONIA|ADRIANA|JULIANA|MARCIA|FERNANDA|PATRICIA|ALINE|SANDRA|CAMILA|AMANDA|BRUNA|JESSICA|LETICIA|JULIA|LUCIANA|VANESSA|MARIANA|GABRIELA|VERA|SONIA|ROSANGELA|CLAUDIA|SIMONE|RENATA|CRISTIANE|ELIANE|APARECIDA|HELENA|ROSA|TEREZINHA|JOSEFA|LUZIA|DAIANE|KELLY|RAQUEL|DEBORA|LARISSA';
INSERT INTO seed_lista SELECT 'prenome_f', seq - 1, SUBSTRING_INDEX(SUBSTRING_INDEX(@l, '|', seq), '|', -1)
FROM seq_1_to_1000 WHERE seq <= 1 + LENGTH(@l) - LENGTH(REPLACE(@l, '|', ''));

-- Second word of a trade name ("PRIMAVERA CENTER").
SET @l = 'CENTER|EXPRESS|PLUS|GOURMET|HOUSE|STORE|PREMIUM|MIX|MAIS|SHOP|FASHION|DELIVERY|ATACADO|VAREJO|SERVICE|CAR|LAR|KIDS|BRASIL|& CIA';
INSERT INTO seed_lista SELECT 'extra', seq - 1, SUBSTRING_INDEX(SUBSTRING_INDEX(@l, '|', seq), '|', -1)
FROM seq_1_to_1000 WHERE seq <= 1 + LENGTH(@l) - LENGTH(REPLACE(@l, '|', ''));

-- Named streets (the others are "RUA n").
SET @l = 'AVENIDA BRASIL|AVENIDA GOIAS|AVENIDA INDEPENDENCIA|AVENIDA TIRADENTES|AVENIDA ANHANGUERA|AVENIDA CASTELO BRANCO|AVENIDA PRESIDENTE VARGAS|AVENIDA JK|AVENIDA CENTRAL|AVENIDA INDUSTRIAL|AVENIDA DOS PIONEIROS|AVENIDA PERIMETRAL|AVENIDA BERNARDO SAYAO|AVENIDA SAO PAULO|AVENIDA PARANAIBA|RUA DAS FLORES|RUA SAO JOSE|RUA 7 DE SETEMBRO|RUA 15 DE NOVEMBRO|RUA 13 DE MAIO|RUA DOM PEDRO II|RUA BARAO DO RIO BRANCO|RUA RUI BARBOSA|RUA SANTOS DUMONT|RUA MARECHAL DEODORO|RUA DAS ACACIAS|RUA DOS IPES|RUA DAS PALMEIRAS|RUA DA INDUSTRIA|RUA DOS MECANICOS|RUA DO COMERCIO|RUA DA CONCEICAO|RUA DO ROSARIO|RUA SANTA LUZIA|RUA SAO JOAO|RUA SAO PEDRO|RUA GOIAS|RUA MINAS GERAIS|RUA BAHIA|RUA PARANA|RUA TOCANTINS|RUA ARAGUAIA|RUA JOSE BONIFACIO|RUA TEIXEIRA DE FREITAS|RUA PEDRO LUDOVICO|RUA GETULIO VARGAS|RUA CORONEL BENTO|RUA VEREADOR JOAO ALVES|RUA PROFESSOR ANTONIO|RUA DOUTOR OLINTO|ALAMEDA DAS PALMEIRAS|ALAMEDA DOS BURITIS|ALAMEDA RICARDO PARANHOS|TRAVESSA DO MERCADO|TRAVESSA DA IGREJA|PRACA DA MATRIZ|PRACA DOS PIONEIROS|RODOVIA QZ-040|RODOVIA QZ-070|ESTRADA VICINAL 3';
INSERT INTO seed_lista SELECT 'rua', seq - 1, SUBSTRING_INDEX(SUBSTRING_INDEX(@l, '|', seq), '|', -1)
FROM seq_1_to_1000 WHERE seq <= 1 + LENGTH(@l) - LENGTH(REPLACE(@l, '|', ''));

SET @l = 'SALA 1|SALA 2|LOJA 1|LOJA 2|GALPAO|ESQUINA|TERREO|SOBRELOJA|BLOCO A|FUNDOS';
INSERT INTO seed_lista SELECT 'complemento', seq - 1, SUBSTRING_INDEX(SUBSTRING_INDEX(@l, '|', seq), '|', -1)
FROM seq_1_to_1000 WHERE seq <= 1 + LENGTH(@l) - LENGTH(REPLACE(@l, '|', ''));

-- Neighbourhood names: a prefix (repeated to weigh it) and a name.
SET @l = 'SETOR|SETOR|SETOR|SETOR|JARDIM|JARDIM|JARDIM|VILA|VILA|VILA|PARQUE|RESIDENCIAL|RESIDENCIAL|CONJUNTO|LOTEAMENTO|CHACARAS';
INSERT INTO seed_lista SELECT 'prefixo', seq - 1, SUBSTRING_INDEX(SUBSTRING_INDEX(@l, '|', seq), '|', -1)
FROM seq_1_to_1000 WHERE seq <= 1 + LENGTH(@l) - LENGTH(REPLACE(@l, '|', ''));

SET @l = 'AEROPORTO|AMERICA|ANHANGUERA|BELA VISTA|BOM JARDIM|BOTAFOGO|BUENA VISTA|CAMPINAS|COIMBRA|DAS ACACIAS|DAS AMERICAS|DAS FLORES|DAS PALMEIRAS|DOS IPES|DOS BURITIS|DOS PIRINEUS|ESPLANADA|ESTRELA DALVA|EUROPA|FLAMBOYANT|GUANABARA|INDUSTRIAL|ITATIAIA|MARISTA|MORADA DO SOL|NORTE|SUL|LESTE|OESTE|PLANALTO|PRIMAVERA|REAL|RECREIO|RIVIERA|SANTA GENOVEVA|SANTA LUZIA|SANTA RITA|SANTO ANTONIO|SAO FRANCISCO|SAO JOSE|SAO JUDAS TADEU|SOL NASCENTE|UNIVERSITARIO|VERA CRUZ|BOA VISTA|SAO CARLOS|SANTA MARTA|NOVO HORIZONTE|ALVORADA|AURORA|CRISTO REI|SAO PEDRO|SAO PAULO|SAO JORGE|SANTA CRUZ|SANTA CLARA|SANTA HELENA|SANTA TEREZINHA|BOM SUCESSO|PARAISO|PRIMEIRO DE MAIO|SETE DE SETEMBRO|TIRADENTES|INDEPENDENCIA|LIBERDADE|ESPERANCA|MONTE CARLO|MONTE SIAO|LAGO AZUL|LAGOA SANTA|DOS MINISTERIOS|DOS BANDEIRANTES|PIONEIROS|COLONIAL|IMPERIAL|ITALIA|PORTUGAL|ORIENTE|CANAA|NAZARE|BETEL|ARAGUAIA|TOCANTINS|PARANAIBA|DOS GIRASSOIS|DAS ORQUIDEAS|DAS MANGUEIRAS|DOS EUCALIPTOS|DO LAGO|DO BOSQUE|DO CERRADO|DA SERRA|DA COLINA|DO VALE|FERROVIARIO|RODOVIARIO|ESTACAO|MERCES|VITORIA|OURO PRETO';
INSERT INTO seed_lista SELECT 'bairro', seq - 1, SUBSTRING_INDEX(SUBSTRING_INDEX(@l, '|', seq), '|', -1)
FROM seq_1_to_1000 WHERE seq <= 1 + LENGTH(@l) - LENGTH(REPLACE(@l, '|', ''));

-- Cities 4, 5, ... (1-3 are the demo's).
SET @l = 'SANTA RITA DO FENDAVO|PORTO DAS PEDRAS|NOVA ESPERANCA|CAMPO ALEGRE DO QUARTZO|LAGOA DOURADA|SERRA AZUL|BOM JESUS DO NORTE|RIO CLARO DO SUL|SANTO ANTONIO DA BARRA|MORRO VERDE|SAO MIGUEL DAS AGUAS|VARGEM BONITA|CORREGO FUNDO|PALMEIRAS DO FENDAVO|ITAPURA|JATOBA DO SUL|BURITI DO NORTE|CACHOEIRA DOURADA|PEDRA BRANCA|SANTA HELENA DO QUARTZO|ALTO PARAISO|PONTE ALTA|RIO DAS ANTAS|TRES RANCHOS|SAO DOMINGOS DO VALE|NOVO HORIZONTE|BELA VISTA DO FENDAVO|SERRANOPOLIS|CRISTALINA DO SUL|AGUA FRIA|MONTE ALEGRE|SAO LUIS DO TREMONTE|VILA PROPICIO|CAMPOS VERDES|MINACU VELHO|URUTAI|OURO VERDE DO NORTE';
INSERT INTO seed_lista SELECT 'cidade', seq - 1, SUBSTRING_INDEX(SUBSTRING_INDEX(@l, '|', seq), '|', -1)
FROM seq_1_to_1000 WHERE seq <= 1 + LENGTH(@l) - LENGTH(REPLACE(@l, '|', ''));

SET @l = 'RENOVACAO ANUAL.|PRIMEIRA VISTORIA.|ENDERECO NAO LOCALIZADO NA PRIMEIRA TENTATIVA.|RESPONSAVEL AUSENTE; RETORNAR.|AGUARDANDO PROJETO APROVADO.|CERCON ENTREGUE AO PROPRIETARIO.|CENTRAL DE GLP SEM ATESTADO.|EXTINTORES VENCIDOS.|SEGUNDA VIA DO BOLETO EMITIDA.|SOLICITADO POR TELEFONE.|EMPRESA MUDOU DE ENDERECO.|VISTORIA AGENDADA COM O GERENTE.|PEDIDO DE COMISSAO TECNICA.|AMPLIACAO DA AREA CONSTRUIDA.|EVENTO COM ESTRUTURA PROVISORIA.';
INSERT INTO seed_lista SELECT 'obs', seq - 1, SUBSTRING_INDEX(SUBSTRING_INDEX(@l, '|', seq), '|', -1)
FROM seq_1_to_1000 WHERE seq <= 1 + LENGTH(@l) - LENGTH(REPLACE(@l, '|', ''));

-- Requirement texts 11, 12, ... (1-10 are the demo's).
SET @l = 'INSTALAR ALARME DE INCENDIO COM ACIONADORES MANUAIS|INSTALAR DETECTORES AUTOMATICOS DE FUMACA|APRESENTAR PROJETO DE SEGURANCA CONTRA INCENDIO APROVADO|APRESENTAR ATESTADO DE CONFORMIDADE DAS INSTALACOES DE GAS|INSTALAR A CENTRAL DE GLP EM LOCAL VENTILADO E AFASTADO DAS DIVISAS|SINALIZAR OS EXTINTORES COM PLACAS FOTOLUMINESCENTES|INSTALAR HIDRANTES CONFORME O PROJETO APROVADO|APRESENTAR TESTE HIDROSTATICO DAS MANGUEIRAS|INSTALAR CHUVEIROS AUTOMATICOS (SPRINKLERS)|APRESENTAR LAUDO DO SISTEMA DE PROTECAO CONTRA DESCARGAS ATMOSFERICAS (SPDA)|MANTER A RESERVA TECNICA DE INCENDIO NO RESERVATORIO|INSTALAR PORTA CORTA-FOGO NA ESCADA DE EMERGENCIA|INSTALAR CORRIMAO NAS ESCADAS|AMPLIAR A LARGURA DAS SAIDAS DE EMERGENCIA|RETIRAR MATERIAIS COMBUSTIVEIS DAS ROTAS DE FUGA|APRESENTAR CERTIFICADO DE TREINAMENTO DA BRIGADA DE INCENDIO|APRESENTAR PLANO DE EMERGENCIA CONTRA INCENDIO|INSTALAR SINALIZACAO DE PROIBIDO FUMAR|INSTALAR SINALIZACAO DE LOTACAO MAXIMA|APRESENTAR ART DE EXECUCAO DA CENTRAL DE GLP|SUBSTITUIR OS EXTINTORES COM CARGA VENCIDA|FIXAR OS EXTINTORES A NO MAXIMO 1,60 M DO PISO|INSTALAR EXTINTOR DE CO2 JUNTO AO QUADRO ELETRICO|DESOBSTRUIR O ACESSO AOS HIDRANTES|INSTALAR REGISTRO DE RECALQUE NO PASSEIO|APRESENTAR LAUDO DE ESTANQUEIDADE DA REDE DE GAS|INSTALAR VALVULA DE BLOQUEIO NA REDE DE GAS|ADEQUAR O ARMAZENAMENTO DE LIQUIDOS INFLAMAVEIS|INSTALAR BACIA DE CONTENCAO NOS TANQUES|APRESENTAR LICENCA DA ANP|ADEQUAR O ABRIGO DE RECIPIENTES DE GLP|LIMITAR O ESTOQUE DE BOTIJOES AO PERMITIDO PARA A CLASSE|INSTALAR ILUMINACAO DE EMERGENCIA NO PALCO|APRESENTAR ART DAS ESTRUTURAS PROVISORIAS DO EVENTO|APRESENTAR CONTRATO DE BRIGADISTAS PARA O EVENTO|INSTALAR GUARDA-CORPO NAS AREAS ELEVADAS|TRATAR O MATERIAL DE ACABAMENTO COM PRODUTO RETARDANTE DE CHAMAS|APRESENTAR LAUDO DE CONTROLE DE MATERIAIS DE ACABAMENTO|SEPARAR O DEPOSITO DO AMBIENTE DE VENDAS COM PAREDE CORTA-FOGO|INSTALAR SISTEMA DE EXAUSTAO NA COZINHA|LIMPAR OS DUTOS DA COIFA|INSTALAR EXTINTOR CLASSE K NA COZINHA|MANTER AS PORTAS DE SAIDA ABRINDO NO SENTIDO DA FUGA|RETIRAR CADEADOS DAS SAIDAS DE EMERGENCIA DURANTE O FUNCIONAMENTO|INSTALAR PLACA DE SAIDA SOBRE AS PORTAS|REGULARIZAR A ALTURA DA SINALIZACAO DE SAIDA|APRESENTAR MANUTENCAO DO SISTEMA DE ALARME|APRESENTAR MANUTENCAO DO GRUPO MOTOGERADOR|GARANTIR O ACESSO DE VIATURAS A EDIFICACAO|APRESENTAR ATESTADO DE FUNCIONAMENTO DA BOMBA DE INCENDIO';
INSERT INTO seed_lista SELECT 'exigencia', seq - 1, SUBSTRING_INDEX(SUBSTRING_INDEX(@l, '|', seq), '|', -1)
FROM seq_1_to_1000 WHERE seq <= 1 + LENGTH(@l) - LENGTH(REPLACE(@l, '|', ''));

SELECT SUM(lista = 'nome'), SUM(lista = 'sobrenome'), SUM(lista = 'prenome_m'), SUM(lista = 'extra'),
       SUM(lista = 'rua'), SUM(lista = 'complemento'), SUM(lista = 'prefixo'), SUM(lista = 'bairro'),
       SUM(lista = 'obs')
  INTO @n_nome, @n_sobrenome, @n_prenome, @n_extra, @n_rua, @n_complemento, @n_prefixo, @n_bairro, @n_obs
  FROM seed_lista;

-- Activities: the demo's 1-9 and more, with the CNAE and the kind of
-- occupation their services are given.
DROP TABLE IF EXISTS seed_ativ;
CREATE TABLE seed_ativ (
  ativ      INT NOT NULL PRIMARY KEY,
  descricao VARCHAR(200) NOT NULL,
  risco     INT NOT NULL,
  segura    VARCHAR(1),
  cnae      VARCHAR(20),
  ocupacao  VARCHAR(50) NOT NULL
) ENGINE=InnoDB;
INSERT INTO seed_ativ VALUES
  (1, 'COMERCIO VAREJISTA DE MERCADORIAS EM GERAL', 2, 'S', '4711-3/02', 'COMERCIAL'),
  (2, 'RESTAURANTES E SIMILARES', 3, 'S', '5611-2/01', 'COMERCIAL'),
  (3, 'REVENDA DE GAS LIQUEFEITO DE PETROLEO (GLP)', 1, 'N', '4784-9/00', 'DEPOSITO'),
  (4, 'ESCRITORIOS ADMINISTRATIVOS', 4, 'S', '8211-3/00', 'ESCRITORIO'),
  (5, 'POSTO DE COMBUSTIVEIS', 1, 'N', '4731-8/00', 'POSTO'),
  (6, 'ESCOLA DE ENSINO FUNDAMENTAL', 3, 'N', '8513-9/00', 'ESCOLAR'),
  (7, 'EVENTO TEMPORARIO - SHOWS E FEIRAS', 2, 'N', NULL, 'REUNIAO DE PUBLICO'),
  (8, 'FARMACIA E DROGARIA', 4, 'S', '4771-7/01', 'COMERCIAL'),
  (9, 'OFICINA MECANICA', 2, NULL, '4520-0/01', 'OFICINA'),
  (10, 'SUPERMERCADOS E HIPERMERCADOS', 2, 'S', '4711-3/01', 'COMERCIAL'),
  (11, 'PADARIA E CONFEITARIA', 3, 'S', '4721-1/02', 'COMERCIAL'),
  (12, 'LANCHONETES, CASAS DE CHA E DE SUCOS', 3, 'S', '5611-2/03', 'COMERCIAL'),
  (13, 'BARES E OUTROS ESTABELECIMENTOS DE BEBIDAS', 3, 'S', '5611-2/04', 'COMERCIAL'),
  (14, 'COMERCIO DE MATERIAIS DE CONSTRUCAO', 2, 'N', '4744-0/99', 'DEPOSITO'),
  (15, 'COMERCIO DE MADEIRA E ARTEFATOS', 1, 'N', '4744-0/02', 'DEPOSITO'),
  (16, 'COMERCIO DE PECAS E ACESSORIOS PARA VEICULOS', 2, 'S', '4530-7/03', 'COMERCIAL'),
  (17, 'COMERCIO DE ARTIGOS DO VESTUARIO', 3, 'S', '4781-4/00', 'COMERCIAL'),
  (18, 'COMERCIO DE CALCADOS', 3, 'S', '4782-2/01', 'COMERCIAL'),
  (19, 'COMERCIO DE MOVEIS E ELETRODOMESTICOS', 2, 'S', '4754-7/01', 'COMERCIAL'),
  (20, 'HOTEIS E POUSADAS', 2, 'N', '5510-8/01', 'HOTELEIRA'),
  (21, 'CLINICAS MEDICAS E ODONTOLOGICAS', 3, 'S', '8630-5/04', 'SERVICO DE SAUDE'),
  (22, 'HOSPITAIS', 1, 'N', '8610-1/01', 'SERVICO DE SAUDE'),
  (23, 'LABORATORIOS DE ANALISES CLINICAS', 3, 'S', '8640-2/02', 'SERVICO DE SAUDE'),
  (24, 'TEMPLOS RELIGIOSOS', 2, 'N', '9491-0/00', 'REUNIAO DE PUBLICO'),
  (25, 'ACADEMIAS DE GINASTICA', 3, 'S', '9313-1/00', 'REUNIAO DE PUBLICO'),
  (26, 'SALOES DE BELEZA E BARBEARIAS', 4, 'S', '9602-5/01', 'SERVICO PROFISSIONAL'),
  (27, 'COMERCIO ATACADISTA E DISTRIBUIDORAS', 2, 'N', '4639-7/01', 'DEPOSITO'),
  (28, 'TRANSPORTE RODOVIARIO DE CARGAS', 2, 'N', '4930-2/02', 'DEPOSITO'),
  (29, 'FABRICACAO DE PRODUTOS ALIMENTICIOS', 1, 'N', '1099-6/99', 'INDUSTRIAL'),
  (30, 'FRIGORIFICOS E ABATE DE ANIMAIS', 1, 'N', '1011-2/01', 'INDUSTRIAL'),
  (31, 'LATICINIOS', 1, 'N', '1052-0/00', 'INDUSTRIAL'),
  (32, 'FABRICACAO DE ARTEFATOS DE CERAMICA', 1, 'N', '2342-7/02', 'INDUSTRIAL'),
  (33, 'METALURGICAS E SERRALHERIAS', 1, 'N', '2512-8/00', 'INDUSTRIAL'),
  (34, 'VIDRACARIAS', 2, 'S', '4743-1/00', 'COMERCIAL'),
  (35, 'SERVICOS DE CONTABILIDADE', 4, 'S', '6920-6/01', 'ESCRITORIO'),
  (36, 'IMOBILIARIAS', 4, 'S', '6821-8/01', 'ESCRITORIO'),
  (37, 'ACOUGUES E PEIXARIAS', 3, 'S', '4722-9/01', 'COMERCIAL'),
  (38, 'HORTIFRUTIGRANJEIROS', 3, 'S', '4724-5/00', 'COMERCIAL'),
  (39, 'PIZZARIAS E CHURRASCARIAS', 3, 'S', '5611-2/01', 'COMERCIAL'),
  (40, 'SORVETERIAS', 4, 'S', '5611-2/03', 'COMERCIAL'),
  (41, 'PET SHOPS E CLINICAS VETERINARIAS', 3, 'S', '4789-0/04', 'COMERCIAL'),
  (42, 'COMERCIO DE PRODUTOS AGROPECUARIOS', 1, 'N', '4623-1/99', 'DEPOSITO'),
  (43, 'LAVA JATO E BORRACHARIAS', 3, 'S', '4520-0/05', 'OFICINA'),
  (44, 'PAPELARIAS E LIVRARIAS', 3, 'S', '4761-0/03', 'COMERCIAL'),
  (45, 'COMERCIO DE INFORMATICA E ELETRONICOS', 3, 'S', '4751-2/01', 'COMERCIAL'),
  (46, 'ESCOLAS DE ENSINO MEDIO E CURSOS', 3, 'N', '8520-1/00', 'ESCOLAR'),
  (47, 'CRECHES E PRE-ESCOLAS', 2, 'N', '8512-1/00', 'ESCOLAR'),
  (48, 'AGENCIAS BANCARIAS', 3, 'S', '6422-1/00', 'ESCRITORIO'),
  (49, 'LOJAS DE DEPARTAMENTOS', 2, 'N', '4713-0/02', 'COMERCIAL'),
  (50, 'SHOPPINGS E GALERIAS COMERCIAIS', 1, 'N', '6810-2/03', 'COMERCIAL'),
  (51, 'CASAS DE SHOWS E EVENTOS', 1, 'N', '9329-8/01', 'REUNIAO DE PUBLICO'),
  (52, 'CONSTRUTORAS', 2, 'N', '4120-4/00', 'ESCRITORIO'),
  (53, 'OTICAS E RELOJOARIAS', 4, 'S', '4774-1/00', 'COMERCIAL'),
  (54, 'GRAFICAS', 2, 'N', '1813-0/01', 'INDUSTRIAL'),
  (55, 'DEPOSITOS E ARMAZENS', 1, 'N', '5211-7/99', 'DEPOSITO');

-- Kinds of business as they open a company name, with their activity and
-- weight (how common they are), and a short word for trade names.
DROP TABLE IF EXISTS seed_tipo;
CREATE TABLE seed_tipo (
  i       INT NOT NULL PRIMARY KEY,
  palavra VARCHAR(40) NOT NULL,
  curto   VARCHAR(20) NOT NULL,
  ativ    INT NOT NULL,
  peso    INT NOT NULL,
  ate     INT               -- running total of peso
) ENGINE=InnoDB;
INSERT INTO seed_tipo (i, palavra, curto, ativ, peso) VALUES
  (1, 'SUPERMERCADO', 'SUPERMERCADO', 10, 45), (2, 'MERCADO', 'MERCADO', 1, 35),
  (3, 'MERCEARIA', 'MERCEARIA', 1, 35), (4, 'COMERCIAL', 'COMERCIAL', 1, 35),
  (5, 'PANIFICADORA', 'PANIFICADORA', 11, 35), (6, 'RESTAURANTE', 'RESTAURANTE', 2, 45),
  (7, 'LANCHONETE', 'LANCHONETE', 12, 35), (8, 'BAR', 'BAR', 13, 30),
  (9, 'DISTRIBUIDORA DE GAS', 'GAS', 3, 12), (10, 'ESCRITORIO', 'ESCRITORIO', 4, 15),
  (11, 'AUTO POSTO', 'POSTO', 5, 12), (12, 'ESCOLA', 'ESCOLA', 6, 10),
  (13, 'FARMACIA', 'FARMACIA', 8, 25), (14, 'DROGARIA', 'DROGARIA', 8, 15),
  (15, 'OFICINA MECANICA', 'AUTO CENTER', 9, 25), (16, 'AUTO PECAS', 'AUTO PECAS', 16, 20),
  (17, 'MATERIAIS DE CONSTRUCAO', 'CONSTRUCAO', 14, 20), (18, 'MADEIREIRA', 'MADEIREIRA', 15, 8),
  (19, 'CONFECCOES', 'MODAS', 17, 35), (20, 'CALCADOS', 'CALCADOS', 18, 12),
  (21, 'MOVEIS', 'MOVEIS', 19, 15), (22, 'HOTEL', 'HOTEL', 20, 8),
  (23, 'POUSADA', 'POUSADA', 20, 6), (24, 'CLINICA', 'CLINICA', 21, 20),
  (25, 'HOSPITAL', 'HOSPITAL', 22, 3), (26, 'LABORATORIO', 'LABORATORIO', 23, 6),
  (27, 'IGREJA', 'IGREJA', 24, 20), (28, 'ACADEMIA', 'ACADEMIA', 25, 12),
  (29, 'SALAO DE BELEZA', 'STUDIO', 26, 25), (30, 'DISTRIBUIDORA', 'DISTRIBUIDORA', 27, 20),
  (31, 'TRANSPORTADORA', 'TRANSPORTES', 28, 12), (32, 'INDUSTRIA DE ALIMENTOS', 'ALIMENTOS', 29, 6),
  (33, 'FRIGORIFICO', 'FRIGORIFICO', 30, 3), (34, 'LATICINIOS', 'LATICINIOS', 31, 3),
  (35, 'CERAMICA', 'CERAMICA', 32, 4), (36, 'METALURGICA', 'METALURGICA', 33, 8),
  (37, 'SERRALHERIA', 'SERRALHERIA', 33, 10), (38, 'VIDRACARIA', 'VIDRACARIA', 34, 8),
  (39, 'CONTABILIDADE', 'CONTABIL', 35, 12), (40, 'IMOBILIARIA', 'IMOVEIS', 36, 10),
  (41, 'ACOUGUE', 'CASA DE CARNES', 37, 15), (42, 'HORTIFRUTI', 'HORTIFRUTI', 38, 10),
  (43, 'PIZZARIA', 'PIZZARIA', 39, 15), (44, 'CHURRASCARIA', 'CHURRASCARIA', 39, 8),
  (45, 'SORVETERIA', 'SORVETES', 40, 8), (46, 'PET SHOP', 'PET', 41, 8),
  (47, 'AGROPECUARIA', 'AGRO', 42, 10), (48, 'LAVA JATO', 'LAVA JATO', 43, 10),
  (49, 'BORRACHARIA', 'BORRACHARIA', 43, 8), (50, 'PAPELARIA', 'PAPELARIA', 44, 10),
  (51, 'INFORMATICA', 'INFORMATICA', 45, 12), (52, 'COLEGIO', 'COLEGIO', 46, 6),
  (53, 'CRECHE', 'CRECHE', 47, 4), (54, 'OTICA', 'OTICA', 53, 6),
  (55, 'GRAFICA', 'GRAFICA', 54, 5), (56, 'DEPOSITO', 'DEPOSITO', 55, 10),
  (57, 'CONSTRUTORA', 'CONSTRUTORA', 52, 8), (58, 'CASA DE SHOWS', 'EVENTOS', 51, 3),
  (59, 'LOJA', 'LOJA', 49, 20), (60, 'SHOPPING', 'SHOPPING', 50, 1),
  (61, 'AGENCIA', 'BANCO', 48, 3);
UPDATE seed_tipo t JOIN (SELECT i, SUM(peso) OVER (ORDER BY i) AS ate FROM seed_tipo) s ON s.i = t.i
   SET t.ate = s.ate;
SELECT MAX(ate) INTO @peso_tipos FROM seed_tipo;
-- One row per unit of weight, so that a kind is found by key.
DROP TABLE IF EXISTS seed_tipo_slot;
CREATE TABLE seed_tipo_slot (slot INT NOT NULL PRIMARY KEY, i INT NOT NULL) ENGINE=InnoDB;
INSERT INTO seed_tipo_slot
SELECT s.seq, t.i FROM seed_tipo t JOIN seq_0_to_9999 s ON s.seq >= t.ate - t.peso AND s.seq < t.ate;

-- ---------------------------------------------------------------------------
-- Reference rows
-- ---------------------------------------------------------------------------

INSERT IGNORE INTO situacao (SITUACAO_CODIGO, SITUACAO_DESCRICAO) VALUES
  (1, 'AGUARDANDO VISTORIA'), (2, 'RENOVACAO'), (3, 'GERAR TAXA'), (4, 'COMISSAO TECNICA'),
  (5, 'ANALISE DE PROJETO'), (6, 'CERTIFICACAO PREVIA'), (7, 'VISTORIA REALIZADA'),
  (8, 'CERCON EMITIDO'), (9, 'PENDENTE DE EXIGENCIAS'), (18, 'SOLICITACAO VIA INTERNET');

INSERT IGNORE INTO graduacao (GRADUACAO_CODIGO, GRADUACAO_DESCRICAO, GRADUACAO_SIGLA) VALUES
  (1, 'CORONEL', 'CEL'), (2, 'TENENTE-CORONEL', 'TEN CEL'), (3, 'MAJOR', 'MAJ'), (4, 'CAPITAO', 'CAP'),
  (5, 'PRIMEIRO TENENTE', '1º TEN'), (6, 'SEGUNDO TENENTE', '2º TEN'), (7, 'SUBTENENTE', 'ST'),
  (8, 'PRIMEIRO SARGENTO', '1º SGT'), (9, 'SEGUNDO SARGENTO', '2º SGT'),
  (10, 'TERCEIRO SARGENTO', '3º SGT'), (11, 'CABO', 'CB'), (12, 'SOLDADO', 'SD');

INSERT IGNORE INTO configuracao (idConfiguracao, ufir, unidade, versao) VALUES (1, 3.7, '21 BBM', '58');

INSERT IGNORE INTO atividade (ATIVID_CODIGO, ATIVID_DESCRICAO, RISCO_CODIGO, cidadeSegura)
SELECT ativ, descricao, risco, segura FROM seed_ativ;

INSERT IGNORE INTO exisgencia (idExisgencia, descricao, codigo) VALUES
  (1, 'INSTALAR EXTINTORES DE INCENDIO EM LOCAIS VISIVEIS, DESOBSTRUIDOS E SINALIZADOS', '01'),
  (2, 'INSTALAR SINALIZACAO DE ROTAS DE FUGA E DE SAIDAS DE EMERGENCIA', '02'),
  (3, 'INSTALAR ILUMINACAO DE EMERGENCIA NAS ROTAS DE FUGA', '03'),
  (4, 'APRESENTAR COMPROVANTE DE RECARGA DOS EXTINTORES DENTRO DO PRAZO DE VALIDADE', '04'),
  (5, 'APRESENTAR ATESTADO DE ESTANQUEIDADE DA CENTRAL DE GLP', '05'),
  (6, 'DESOBSTRUIR AS SAIDAS DE EMERGENCIA', '06'),
  (7, 'APRESENTAR ATESTADO DE BRIGADA DE INCENDIO', '07'),
  (8, 'INSTALAR BARRA ANTIPANICO NAS PORTAS DAS SAIDAS DE EMERGENCIA', '08'),
  (9, 'APRESENTAR LAUDO DAS INSTALACOES ELETRICAS COM ART DO RESPONSAVEL', '09'),
  (10, 'MANTER OS HIDRANTES DESOBSTRUIDOS E COM MANGUEIRAS EM BOM ESTADO', '10');
INSERT INTO exisgencia (idExisgencia, descricao, codigo)
SELECT 11 + i, txt, LPAD(11 + i, 2, '0') FROM seed_lista WHERE lista = 'exigencia';
SELECT COUNT(*) INTO @n_catalogo FROM exisgencia WHERE idExisgencia <= 10 + (SELECT COUNT(*) FROM seed_lista WHERE lista = 'exigencia');

-- Cities: the demo's three and the list above. Neighbourhoods per city: 350
-- in the capital, 4 + 60 / rank elsewhere.
INSERT IGNORE INTO localidade (LOC_NU_SEQUENCIAL, LOC_NO) VALUES
  (1, 'TREMONTE'), (2, 'VALE DO FENDAVO'), (3, 'SAO BENTO DO QUARTZO');
INSERT INTO localidade (LOC_NU_SEQUENCIAL, LOC_NO) SELECT 4 + i, txt FROM seed_lista WHERE lista = 'cidade';
SET @n_cidades = 3 + (SELECT COUNT(*) FROM seed_lista WHERE lista = 'cidade');

DROP TABLE IF EXISTS seed_cidade;
CREATE TABLE seed_cidade (loc INT NOT NULL PRIMARY KEY, nb INT NOT NULL) ENGINE=InnoDB;
INSERT INTO seed_cidade SELECT seq, IF(seq = 1, @nb_capital, 4 + 60 DIV (seq - 1))
FROM seq_1_to_1000 WHERE seq <= @n_cidades;

-- Neighbourhood j of each city (j = 0 is its centre). The demo's eight keep
-- their keys and names: 1-5 are the capital's five largest, 7 (a second
-- spelling of 2) its smallest, 6 and 8 the centres of cities 2 and 3. A name
-- that comes out twice in one city gets "II", "III", ...
DROP TABLE IF EXISTS seed_bairro;
CREATE TABLE seed_bairro (
  loc  INT NOT NULL,
  j    INT NOT NULL,
  bai  INT NOT NULL,
  nome VARCHAR(72) NOT NULL,
  PRIMARY KEY (loc, j)
) ENGINE=InnoDB;
INSERT INTO seed_bairro (loc, j, bai, nome)
SELECT loc, j,
       COALESCE(demo, 8 + ROW_NUMBER() OVER (PARTITION BY demo IS NULL ORDER BY loc, j)),
       IF(rn = 1, nome, CONCAT(nome, ' ', COALESCE(ELT(rn - 1, 'II', 'III', 'IV', 'V', 'VI', 'VII'), rn)))
FROM (SELECT x.*, ROW_NUMBER() OVER (PARTITION BY loc, nome ORDER BY j) AS rn
      FROM (SELECT STRAIGHT_JOIN ci.loc, s.seq AS j,
                   CASE WHEN ci.loc = 1 AND s.seq < 5 THEN s.seq + 1
                        WHEN ci.loc = 1 AND s.seq = ci.nb - 1 THEN 7
                        WHEN ci.loc = 2 AND s.seq = 0 THEN 6
                        WHEN ci.loc = 3 AND s.seq = 0 THEN 8 END AS demo,
                   CASE WHEN ci.loc = 1 AND s.seq < 5
                          THEN ELT(s.seq + 1, 'CENTRO', 'SETOR AEROPORTO', 'JARDIM DAS ACACIAS', 'VILA SAO JOSE',
                                   'SETOR INDUSTRIAL')
                        WHEN ci.loc = 1 AND s.seq = ci.nb - 1 THEN 'ST AEROPORTO'
                        WHEN ci.loc = 2 AND s.seq = 0 THEN 'SETOR CENTRAL'
                        WHEN ci.loc = 3 AND s.seq = 0 THEN 'VILA NOVA'
                        WHEN s.seq = 0 THEN 'CENTRO'
                        ELSE CONCAT(p.txt, ' ', b.txt) END AS nome
            FROM seed_cidade ci
            JOIN seq_0_to_999 s ON s.seq < ci.nb
            JOIN seed_lista p ON p.lista = 'prefixo'
                             AND p.i = CONV(SUBSTRING(MD5(CONCAT('bairro:', ci.loc, ':', s.seq)), 1, 6), 16, 10) % @n_prefixo
            JOIN seed_lista b ON b.lista = 'bairro'
                             AND b.i = CONV(SUBSTRING(MD5(CONCAT('bairro:', ci.loc, ':', s.seq)), 7, 6), 16, 10) % @n_bairro
           ) x
     ) y;

INSERT IGNORE INTO bairros (BAI_NU_SEQUENCIAL, UFE_SG, LOC_NU_SEQUENCIAL, BAI_NO, BAI_NO_ABREV, BAI_QD, BAI_QUADRANTE) VALUES
  (1, 'QZ', 1, 'CENTRO', 'CENTRO', NULL, 'C'),
  (2, 'QZ', 1, 'SETOR AEROPORTO', 'ST AEROPORTO', NULL, 'NO'),
  (3, 'QZ', 1, 'JARDIM DAS ACACIAS', 'JD ACACIAS', NULL, 'SE'),
  (4, 'QZ', 1, 'VILA SAO JOSE', 'VL S JOSE', NULL, 'SO'),
  (5, 'QZ', 1, 'SETOR INDUSTRIAL', 'ST INDUSTRIAL', NULL, 'NE'),
  (6, 'QZ', 2, 'SETOR CENTRAL', 'ST CENTRAL', NULL, NULL),
  (7, 'QZ', 1, 'ST AEROPORTO', NULL, NULL, NULL),
  (8, 'QZ', 3, 'VILA NOVA', 'VL NOVA', NULL, NULL);
INSERT INTO bairros (BAI_NU_SEQUENCIAL, UFE_SG, LOC_NU_SEQUENCIAL, BAI_NO, BAI_NO_ABREV, BAI_QD, BAI_QUADRANTE)
SELECT bai, 'QZ', loc, nome,
       LEFT(REPLACE(REPLACE(REPLACE(REPLACE(REPLACE(nome, 'SETOR ', 'ST '), 'JARDIM ', 'JD '), 'VILA ', 'VL '),
                            'RESIDENCIAL ', 'RES '), 'PARQUE ', 'PQ '), 36),
       NULL, IF(loc = 1, ELT(1 + j % 5, 'C', 'NO', 'NE', 'SO', 'SE'), NULL)
FROM seed_bairro WHERE bai > 8;

-- Inspectors, keys 5-44: the first eight have left (ativo 'N'). War names
-- are surnames the demo users do not use.
INSERT INTO usuario (USUARIO_CODIGO, USUARIO_CPF, USUARIO_NOME, rg, GRADUACAO_CODIGO, USUARIO_GUERRA, FUNCAO_CODIGO,
                     senha, USUARIO_STATUS, USUARIO_ASSINATURA, assinatura, unidade, verCodBarra, cadServico,
                     removerServico, cadBoleto, removerBoleto, confUsuario, ativo, USUARIO_NIVEL)
SELECT 4 + k, seed_cpf(LPAD((k * 7919 + 3141592) % 1000000000, 9, '0')),
       CONCAT(p.txt, ' ', s2.txt, ' ', s.txt), CONCAT(2000 + k), g,
       s.txt, 2, 'SENHA', IF(k <= 8, 'TRANSFERIDO', 'ATIVO'),
       LEFT(CONCAT(gr.GRADUACAO_SIGLA, ' ', p.txt, ' ', s.txt), 50), 'VISTORIADOR', '21 BBM', 'N', 'S', 'N', 'S',
       'N', 'N', IF(k <= 8, 'N', 'S'), '2'
FROM (SELECT ROW_NUMBER() OVER (ORDER BY i) AS k, txt FROM seed_lista
      WHERE lista = 'sobrenome' AND txt NOT IN ('PEREIRA', 'SOUZA', 'LIMA', 'ALMEIDA')) s
JOIN seed_lista p ON p.lista = IF(s.k % 4 = 0, 'prenome_f', 'prenome_m') AND p.i = (s.k * 7) % @n_prenome
JOIN seed_lista s2 ON s2.lista = 'sobrenome' AND s2.i = (s.k * 13 + 5) % @n_sobrenome
JOIN (SELECT seq AS kk, ELT(1 + seq % 10, 9, 10, 11, 12, 8, 10, 11, 9, 7, 5) AS g FROM seq_1_to_100) gg ON gg.kk = s.k
LEFT JOIN graduacao gr ON gr.GRADUACAO_CODIGO = gg.g
WHERE s.k <= 40;

-- ---------------------------------------------------------------------------
-- Companies of the region: the register's establishments are the first
-- @n_clientes; the rest appear only on the city hall's list (in the capital).
-- ---------------------------------------------------------------------------

DROP TABLE IF EXISTS seed_empresa;
CREATE TABLE seed_empresa (
  n           INT NOT NULL PRIMARY KEY,
  loc         INT NOT NULL,
  j           INT NOT NULL,
  bai         INT NOT NULL,
  bairro      VARCHAR(72) NOT NULL,
  pessoa      TINYINT NOT NULL,
  ativ        INT NOT NULL,
  doc         VARCHAR(14) NOT NULL,
  razao       VARCHAR(200) NOT NULL,
  fantasia    VARCHAR(100),
  cep         VARCHAR(20) NOT NULL,
  rua         VARCHAR(255) NOT NULL,
  numero      VARCHAR(20) NOT NULL,
  qd          VARCHAR(40),
  lt          VARCHAR(40),
  complemento VARCHAR(40),
  fone        VARCHAR(60),
  celular     VARCHAR(60),
  mail        VARCHAR(100),
  area        VARCHAR(11) NOT NULL,
  abertura    DATE
) ENGINE=InnoDB;

INSERT INTO seed_empresa
SELECT STRAIGHT_JOIN
  g.n, ci.loc, b.j, b.bai, b.nome, g.pessoa, t.ativ,
  IF(g.pessoa,
     seed_cpf(LPAD((g.n * 7919 + 7654321) % 1000000000, 9, '0')),
     seed_cnpj(CONCAT(LPAD((g.n * 7919 + 1234567) % 100000000, 8, '0'),
                      IF(g.u_filial < 0.04, LPAD(2 + FLOOR(g.u_filial * 100), 4, '0'), '0001')))),
  -- razão social
  CASE WHEN g.pessoa
         THEN CONCAT(p1.txt, IF(g.u_meio < 0.6 AND p2.txt <> p1.txt, CONCAT(' ', p2.txt), ''), ' ', s1.txt,
                     IF(g.u_meio2 < 0.7 AND s2.txt <> s1.txt, CONCAT(' ', s2.txt), ''))
       ELSE CONCAT(CASE WHEN g.u_forma < 0.50 THEN CONCAT(t.palavra, ' ', nm.txt)
                        WHEN g.u_forma < 0.72 THEN CONCAT(t.palavra, ' ', s1.txt)
                        WHEN g.u_forma < 0.86 THEN CONCAT(s1.txt, ' & ', s2.txt, ' ',
                                                          ELT(1 + g.n % 3, 'COMERCIO', 'SERVICOS', 'CIA'))
                        ELSE CONCAT(p1.txt, ' ', s1.txt, ' ', s2.txt) END,
                   CASE WHEN g.u_forma >= 0.86 THEN IF(g.u_sufixo < 0.7, ' ME', ' EIRELI')
                        WHEN g.u_sufixo < 0.55 THEN ' LTDA'
                        WHEN g.u_sufixo < 0.65 THEN ' LTDA ME'
                        WHEN g.u_sufixo < 0.70 THEN ' LTDA EPP'
                        WHEN g.u_sufixo < 0.80 THEN ' EIRELI'
                        WHEN g.u_sufixo < 0.88 THEN ' ME'
                        WHEN g.u_sufixo < 0.90 THEN ' S/A'
                        ELSE '' END) END,
  -- trade name
  CASE WHEN g.pessoa THEN CONCAT(t.curto, IF(g.fem, ' DA ', ' DO '), p1.txt)
       WHEN g.u_fantasia < 0.55 THEN CONCAT(t.curto, ' ', nm.txt)
       WHEN g.u_fantasia < 0.80 THEN CONCAT(nm.txt, ' ', ex.txt)
       WHEN g.u_fantasia < 0.95 THEN CONCAT(t.curto, ' ', s1.txt)
       WHEN g.u_fantasia < 0.975 THEN ''
       ELSE NULL END,
  LPAD(72800000 + ci.loc * 20000 + (b.j * 10 + g.n % 10) % 20000, 8, '0'),
  -- street: numbered streets (low numbers most common) or a named one, 5% abbreviated
  CASE WHEN g.u_abrev < 0.05
         THEN REPLACE(REPLACE(IF(g.u_rua < 0.45, CONCAT('RUA ', 1 + FLOOR(250 * POW(g.u_rua / 0.45, 2))), ru.txt),
                              'RUA ', 'R '), 'AVENIDA ', 'AV ')
       ELSE IF(g.u_rua < 0.45, CONCAT('RUA ', 1 + FLOOR(250 * POW(g.u_rua / 0.45, 2))), ru.txt) END,
  IF(g.u_numero < 0.05, 'S/N', CONCAT('', 1 + FLOOR(3000 * POW(g.u_numero, 2)))),
  IF(g.u_quadra < 0.35, CONCAT('', 1 + FLOOR(g.u_quadra * 340)), NULL),
  IF(g.u_quadra < 0.35, CONCAT('', 1 + g.n % 40), NULL),
  IF(g.u_quadra > 0.90, co.txt, NULL),
  IF(g.pessoa OR g.u_fone < 0.25, NULL,
     CONCAT('(99) 3', LPAD(FLOOR(g.u_fone * 1000), 3, '0'), '-', LPAD(g.n % 10000, 4, '0'))),
  IF(g.u_celular < 0.05, NULL,
     CONCAT('(99) 9', LPAD(9000 + FLOOR(g.u_celular * 1000), 4, '0'), '-', LPAD((g.n * 7) % 10000, 4, '0'))),
  IF(g.u_mail < 0.45, CONCAT(REPLACE(CONCAT(t.curto, IF(g.pessoa, p1.txt, nm.txt)), ' ', ''), '@EMAIL.COM.BR'), NULL),
  CONCAT(30 + FLOOR(2500 * POW(g.u_area, 3)), ',', LPAD(FLOOR(g.u_area * 10000) % 100, 2, '0')),
  IF(g.u_abertura < 0.05, NULL, CAST('1975-01-01' AS DATE) + INTERVAL FLOOR(g.u_abertura * 16000) DAY)
FROM (SELECT n, fem, pessoa,
             CONV(SUBSTRING(m1, 1, 6), 16, 10) / 16777216 AS u_cidade,
             CONV(SUBSTRING(m1, 7, 6), 16, 10) / 16777216 AS u_bairro,
             CONV(SUBSTRING(m1, 13, 6), 16, 10) / 16777216 AS u_tipo,
             CONV(SUBSTRING(m1, 19, 6), 16, 10) / 16777216 AS u_nome,
             CONV(SUBSTRING(m1, 25, 6), 16, 10) / 16777216 AS u_forma,
             CONV(SUBSTRING(m2, 1, 6), 16, 10) / 16777216 AS u_sob1,
             CONV(SUBSTRING(m2, 7, 6), 16, 10) / 16777216 AS u_sob2,
             CONV(SUBSTRING(m2, 13, 6), 16, 10) / 16777216 AS u_pre1,
             CONV(SUBSTRING(m2, 19, 6), 16, 10) / 16777216 AS u_pre2,
             CONV(SUBSTRING(m2, 25, 6), 16, 10) / 16777216 AS u_sufixo,
             CONV(SUBSTRING(m3, 1, 6), 16, 10) / 16777216 AS u_fantasia,
             CONV(SUBSTRING(m3, 7, 6), 16, 10) / 16777216 AS u_extra,
             CONV(SUBSTRING(m3, 13, 6), 16, 10) / 16777216 AS u_rua,
             CONV(SUBSTRING(m3, 19, 6), 16, 10) / 16777216 AS u_numero,
             CONV(SUBSTRING(m3, 25, 6), 16, 10) / 16777216 AS u_quadra,
             CONV(SUBSTRING(m4, 1, 6), 16, 10) / 16777216 AS u_fone,
             CONV(SUBSTRING(m4, 7, 6), 16, 10) / 16777216 AS u_celular,
             CONV(SUBSTRING(m4, 13, 6), 16, 10) / 16777216 AS u_mail,
             CONV(SUBSTRING(m4, 19, 6), 16, 10) / 16777216 AS u_area,
             CONV(SUBSTRING(m4, 25, 6), 16, 10) / 16777216 AS u_abertura,
             CONV(SUBSTRING(m5, 1, 6), 16, 10) / 16777216 AS u_meio,
             CONV(SUBSTRING(m5, 7, 6), 16, 10) / 16777216 AS u_meio2,
             CONV(SUBSTRING(m5, 13, 6), 16, 10) / 16777216 AS u_filial,
             CONV(SUBSTRING(m5, 19, 6), 16, 10) / 16777216 AS u_abrev
      FROM (SELECT seq AS n,
                   MD5(CONCAT('empresa1:', seq)) AS m1, MD5(CONCAT('empresa2:', seq)) AS m2,
                   MD5(CONCAT('empresa3:', seq)) AS m3, MD5(CONCAT('empresa4:', seq)) AS m4,
                   MD5(CONCAT('empresa5:', seq)) AS m5,
                   CONV(SUBSTRING(MD5(CONCAT('empresa6:', seq)), 1, 6), 16, 10) / 16777216
                     < IF(seq > @n_clientes, 0.15, 0.10) AS pessoa,
                   CONV(SUBSTRING(MD5(CONCAT('empresa6:', seq)), 7, 6), 16, 10) / 16777216 < 0.45 AS fem
            FROM seq_1_to_10000000 WHERE seq <= @n_clientes + @n_prefeitura) h
     ) g
JOIN seed_cidade ci
  ON ci.loc = IF(g.n > @n_clientes OR g.u_cidade < 0.5, 1, 1 + FLOOR(POW(@n_cidades, 2 * g.u_cidade - 1)))
JOIN seed_bairro b ON b.loc = ci.loc AND b.j = FLOOR(ci.nb * POW(g.u_bairro, 2))
JOIN seed_tipo_slot ts ON ts.slot = FLOOR(g.u_tipo * @peso_tipos)
JOIN seed_tipo t ON t.i = ts.i
JOIN seed_lista nm ON nm.lista = 'nome' AND nm.i = FLOOR(@n_nome * POW(g.u_nome, 1.6))
JOIN seed_lista s1 ON s1.lista = 'sobrenome' AND s1.i = FLOOR(@n_sobrenome * POW(g.u_sob1, 1.3))
JOIN seed_lista s2 ON s2.lista = 'sobrenome' AND s2.i = FLOOR(@n_sobrenome * POW(g.u_sob2, 1.3))
JOIN seed_lista p1 ON p1.lista = IF(g.fem, 'prenome_f', 'prenome_m') AND p1.i = FLOOR(@n_prenome * POW(g.u_pre1, 1.5))
JOIN seed_lista p2 ON p2.lista = IF(g.fem, 'prenome_f', 'prenome_m') AND p2.i = FLOOR(@n_prenome * g.u_pre2)
JOIN seed_lista ex ON ex.lista = 'extra' AND ex.i = FLOOR(@n_extra * g.u_extra)
JOIN seed_lista ru ON ru.lista = 'rua' AND ru.i = FLOOR(@n_rua * POW(g.u_rua, 1.5))
JOIN seed_lista co ON co.lista = 'complemento' AND co.i = g.n % @n_complemento;

-- ---------------------------------------------------------------------------
-- Establishments
-- ---------------------------------------------------------------------------
-- Registered from 2005 on, more every year (keys follow the date). Older ones
-- are more often closed ("EM BAIXA"); persons are mostly MEI or events.

INSERT INTO cliente (CLIENTE_CODIGO, CLIENTE_DATA_CADASTRO, CLIENTE_CNPJ_CPF, CLIENTE_RAZAO_SOCIAL,
                     CLIENTE_FANTASIA, CLIENTE_CEP, LOC_NU_SEQUENCIAL, BAI_NU_SEQUENCIAL, CLIENTE_RUA,
                     CLIENTE_NUMERO_END, CLIENTE_QD, CLIENTE_LT, CLIENTE_COMPLEM, CLIENTE_FONE_EMPRESA,
                     CLIENTE_TEL_CONTATO, ATIVID_CODIGO, CLIENTE_MAIL, CLIENTE_AREA, CLIENTE_ALTERACAO,
                     CLIENTE_USUARIO, situacao, impresso, siapi, cnai, valorTaxa, isento, tipoEmpresa,
                     dataAbertura)
SELECT STRAIGHT_JOIN
  @k0 + e.n, h.cadastro, e.doc, e.razao, e.fantasia, e.cep, e.loc,
  CASE WHEN h.u_bairro < 0.0015 THEN NULL WHEN h.u_bairro < 0.003 THEN '' ELSE CONCAT('', e.bai) END,
  e.rua, e.numero, e.qd, e.lt, e.complemento, e.fone, e.celular,
  IF(h.u_ativ < 0.02, NULL, e.ativ), e.mail, e.area,
  IF(h.u_alteracao < 0.25,
     h.cadastro + INTERVAL FLOOR(h.u_alteracao * 4 * DATEDIFF(@hoje, h.cadastro)) DAY
       + INTERVAL 8 HOUR + INTERVAL FLOOR(h.u_alteracao * 1000000) % 32400 SECOND, NULL),
  IF(h.u_resp < 0.85, 13 + FLOOR(h.u_resp / 0.85 * 32), NULL),
  h.situacao,
  CASE WHEN h.u_impresso < 0.40 THEN 'S' WHEN h.u_impresso < 0.80 THEN 'N' ELSE NULL END,
  CASE WHEN h.u_siapi < 0.50 THEN CONCAT(YEAR(@hoje) - FLOOR(h.u_siapi * 12), LPAD(e.n, 8, '0'))
       WHEN h.u_siapi < 0.70 THEN ''
       WHEN h.u_siapi < 0.95 THEN NULL
       ELSE ELT(1 + e.n % 3, 'ANAL. PROJ', 'EM ANALISE', 'ISENTO') END,
  a.cnae,
  IF(h.u_taxa < 0.15, NULL, ROUND(60 + CAST(REPLACE(e.area, ',', '.') AS DECIMAL(10, 2)) * (0.55 + 0.1 * a.risco), 2)),
  CASE WHEN h.situacao = 'EM ATIVIDADE - ISENTA' THEN 'S' WHEN h.u_taxa > 0.9 THEN NULL ELSE 'N' END,
  IF(e.pessoa, '1 - PESSOA FISICA - CPF', '2 - PESSOA JURIDICA - CNPJ'),
  IF(e.abertura > h.cadastro, h.cadastro - INTERVAL 30 DAY, e.abertura)
FROM (SELECT n, cadastro,
             CONV(SUBSTRING(m, 1, 6), 16, 10) / 16777216 AS u_bairro,
             CONV(SUBSTRING(m, 7, 6), 16, 10) / 16777216 AS u_ativ,
             CONV(SUBSTRING(m, 13, 6), 16, 10) / 16777216 AS u_alteracao,
             CONV(SUBSTRING(m, 19, 6), 16, 10) / 16777216 AS u_resp,
             CONV(SUBSTRING(m, 25, 6), 16, 10) / 16777216 AS u_impresso,
             CONV(SUBSTRING(m2, 1, 6), 16, 10) / 16777216 AS u_siapi,
             CONV(SUBSTRING(m2, 7, 6), 16, 10) / 16777216 AS u_taxa,
             CASE WHEN pessoa THEN
                    CASE WHEN u_sit < 0.45 THEN 'MEI' WHEN u_sit < 0.70 THEN 'EVENTO TEMPORARIO'
                         WHEN u_sit < 0.73 THEN 'EM BAIXA' WHEN u_sit < 0.75 THEN 'NAO ENCONTRADO'
                         ELSE 'EM ATIVIDADE' END
                  WHEN u_sit < 0.02 + 0.12 * (1 - tau) THEN 'EM BAIXA'
                  WHEN u_sit < 0.045 + 0.12 * (1 - tau) THEN 'NAO ENCONTRADO'
                  WHEN u_sit < 0.105 + 0.12 * (1 - tau) THEN 'MEI'
                  WHEN u_sit < 0.13 + 0.12 * (1 - tau) THEN 'EM ATIVIDADE - ISENTA'
                  WHEN u_sit < 0.14 + 0.12 * (1 - tau) THEN 'EVENTO TEMPORARIO'
                  ELSE 'EM ATIVIDADE' END AS situacao
      FROM (SELECT e.n, e.pessoa, t.tau, MD5(CONCAT('cliente1:', e.n)) AS m, MD5(CONCAT('cliente2:', e.n)) AS m2,
                   CONV(SUBSTRING(MD5(CONCAT('cliente2:', e.n)), 13, 6), 16, 10) / 16777216 AS u_sit,
                   CAST(@ini_cad AS DATE) + INTERVAL FLOOR(t.tau * @dias_cad) DAY AS cadastro
            FROM seed_empresa e
            JOIN (SELECT seq AS n, LN(1 + (seq - 0.5) / @n_clientes * (EXP(1.5) - 1)) / 1.5 AS tau
                  FROM seq_1_to_10000000 WHERE seq <= @n_clientes) t ON t.n = e.n) z
     ) h
JOIN seed_empresa e ON e.n = h.n
JOIN seed_ativ a ON a.ativ = e.ativ;

-- ---------------------------------------------------------------------------
-- Services
-- ---------------------------------------------------------------------------
-- Service s (key @k0 + s) is dated t = ln(1 + p (e^4 - 1)) / 4 of the way
-- from @ini_srv to @hoje, p = s / @n_servicos: the volume grows e^4 times
-- over the period and about 64% falls in its last quarter (the last three
-- years). Weekend dates move back to the Friday. It goes to one of the
-- establishments registered by then; its inspector comes from a window of
-- 24 of the 40 that slides with time (so early inspectors have left). The
-- status follows the age: old services mostly "CERCON EMITIDO", recent ones
-- waiting for the inspection or for requirements.

INSERT INTO servico (SERVICO_CODIGO, SERVICO_PROTOCOLO, SERVICO_SIAPI, CLIENTE_CODIGO, TIPO_SERVICO_CODIGO,
                     SERVICO_AREA, SERVICO_VALOR, USUARIO_CODIGO, ano, SERVICO_DATA_GERADA, dataCadastro,
                     SERVICO_DATA_REALIZADA, SERVICO_PRAZO, SITUACAO_CODIGO, SERVICO_TIPO_OCUPACAO,
                     RISCO_NIVEL_CODIGO, PREVENTIVO_CODIGO, GLP_CODIGO, impresso, observacao, endereco, rodape,
                     cerconEntregue, taxaVistoria, certPrevia, rota, dataCercon, usuario, usuarioAlt, nomeLocal,
                     contatoVistoria, barrasTpi, valorTpi, vencimentoTpi, codBarra, subCodBarra)
SELECT STRAIGHT_JOIN
  @k0 + g.s,
  CONCAT(YEAR(g.d), '/', LPAD(g.no_ano, 5, '0')),
  CASE WHEN g.sit = 5 AND g.u_siapi < 0.5 THEN 'ANAL. PROJ'
       WHEN g.u_siapi < 0.04 THEN ''
       ELSE CONCAT(YEAR(g.d), LPAD(g.s, 8, '0')) END,
  c.CLIENTE_CODIGO,
  CASE WHEN g.sit = 4 THEN 'COMISSAO TECNICA' WHEN g.sit = 5 THEN 'PROJETO'
       WHEN g.sit = 6 OR c.situacao = 'EVENTO TEMPORARIO' THEN 'EVENTO' ELSE 'VISTORIA' END,
  c.CLIENTE_AREA,
  IF(c.isento = 'S', 'ISENTA', FORMAT(g.valor, 2, 'pt_BR')),
  IF(g.u_insp < 0.005, NULL, g.insp),
  YEAR(g.d) % 100, g.d, g.cadastro,
  IF(g.sit IN (7, 8, 9), LEAST(g.d + INTERVAL 3 + FLOOR(g.u_prazo * 25) DAY, @hoje), NULL),
  IF(g.sit = 9, LEAST(g.d + INTERVAL 3 + FLOOR(g.u_prazo * 25) DAY, @hoje) + INTERVAL 30 DAY, NULL),
  g.sit, a.ocupacao, NULL, NULL, IF(c.ATIVID_CODIGO = 3 AND g.u_prazo < 0.5, 1, NULL),
  CASE WHEN g.idade > 90 THEN IF(g.u_impresso < 0.85, 'S', IF(g.u_impresso < 0.95, 'N', NULL))
       ELSE IF(g.u_impresso < 0.30, 'S', IF(g.u_impresso < 0.90, 'N', NULL)) END,
  IF(g.u_obs < 0.15, ob.txt, NULL),
  CASE WHEN g.u_endereco < 0.35 THEN NULL WHEN g.u_endereco < 0.60 THEN ''
       ELSE CONCAT_WS(', ', NULLIF(c.CLIENTE_RUA, ''), NULLIF(c.CLIENTE_NUMERO_END, ''), b.BAI_NO) END,
  IF(g.u_rodape < 0.9, 'Retirar TAXA TPI  no site www.tpi.qz.gov.br  ou no PRONTO-JA', NULL),
  IF(g.sit = 8 AND g.u_rodape < 0.75, 'S', 'N'),
  IF(g.u_taxa < 0.85, 'S', 'N'),
  IF(g.sit = 6, 'S', 'N'),
  IF(g.sit = 1 AND g.idade <= 30 AND g.u_rota < 0.05, 'S', 'N'),
  IF(g.sit = 8, LEAST(g.d + INTERVAL 3 + FLOOR(g.u_prazo * 25) DAY, @hoje) + INTERVAL 1 YEAR, g.d + INTERVAL 30 DAY),
  CONCAT(u.USUARIO_GUERRA, ' ', DATE_FORMAT(g.cadastro, '%d/%m/%Y %H:%i:%s')),
  IF(g.u_alt < 0.6, CONCAT(u.USUARIO_GUERRA, ' ',
                           DATE_FORMAT(LEAST(g.cadastro + INTERVAL FLOOR(g.u_alt * 40) DAY, @hoje + INTERVAL 8 HOUR),
                                       '%d/%m/%Y %H:%i:%s')), NULL),
  IF(g.u_local < 0.9, COALESCE(NULLIF(c.CLIENTE_FANTASIA, ''), c.CLIENTE_RAZAO_SOCIAL), c.CLIENTE_RAZAO_SOCIAL),
  IF(g.u_contato < 0.1, NULL, CONCAT(ct.txt, ' ', COALESCE(c.CLIENTE_TEL_CONTATO, c.CLIENTE_FONE_EMPRESA, ''))),
  NULL, NULL, NULL, NULL, 'N'
FROM (SELECT z.*,
             ROW_NUMBER() OVER (PARTITION BY YEAR(z.d) ORDER BY z.s) AS no_ano,
             DATEDIFF(@hoje, z.d) AS idade,
             z.d + INTERVAL 8 HOUR + INTERVAL FLOOR(z.u_hora * 32400) SECOND AS cadastro,
             -- establishments registered by the service's date (inverse of their dating)
             @k0 + LEAST(@n_clientes, 1 + FLOOR(z.u_cliente * GREATEST(1,
                 @n_clientes * (EXP(1.5 * DATEDIFF(z.d, @ini_cad) / @dias_cad) - 1) / (EXP(1.5) - 1)))) AS cli,
             5 + LEAST(39, FLOOR(z.t * 16) + FLOOR(24 * POW(z.u_insp2, 1.3))) AS insp,
             CASE WHEN @com_alertas AND DATEDIFF(@hoje, z.d) <= 60 AND z.u_sit < 0.004 THEN 3
                  WHEN @com_alertas AND DATEDIFF(@hoje, z.d) <= 20 AND z.u_sit < 0.007 THEN 18
                  WHEN DATEDIFF(@hoje, z.d) <= 90 THEN
                    CASE WHEN z.u_sit2 < 0.40 THEN 1 WHEN z.u_sit2 < 0.55 THEN 9 WHEN z.u_sit2 < 0.70 THEN 7
                         WHEN z.u_sit2 < 0.80 THEN 8 WHEN z.u_sit2 < 0.88 THEN 2 WHEN z.u_sit2 < 0.92 THEN 4
                         WHEN z.u_sit2 < 0.96 THEN 5 ELSE 6 END
                  WHEN DATEDIFF(@hoje, z.d) <= 365 THEN
                    CASE WHEN z.u_sit2 < 0.40 THEN 8 WHEN z.u_sit2 < 0.60 THEN 7 WHEN z.u_sit2 < 0.75 THEN 9
                         WHEN z.u_sit2 < 0.87 THEN 1 WHEN z.u_sit2 < 0.92 THEN 2 WHEN z.u_sit2 < 0.95 THEN 4
                         WHEN z.u_sit2 < 0.98 THEN 5 ELSE 6 END
                  ELSE
                    CASE WHEN z.u_sit2 < 0.62 THEN 8 WHEN z.u_sit2 < 0.82 THEN 7 WHEN z.u_sit2 < 0.88 THEN 2
                         WHEN z.u_sit2 < 0.94 THEN 9 WHEN z.u_sit2 < 0.96 THEN 1 WHEN z.u_sit2 < 0.975 THEN 4
                         WHEN z.u_sit2 < 0.99 THEN 5 ELSE 6 END END AS sit,
             ROUND(85 + 200 * POW(z.u_valor, 2), 2) AS valor
      FROM (SELECT y.*,
                   d0 - INTERVAL CASE DAYOFWEEK(d0) WHEN 1 THEN 2 WHEN 7 THEN 1 ELSE 0 END DAY AS d
            FROM (SELECT seq AS s,
                         LN(1 + (seq - 0.5) / @n_servicos * (EXP(4) - 1)) / 4 AS t,
                         CAST(@ini_srv AS DATE)
                           + INTERVAL FLOOR(LN(1 + (seq - 0.5) / @n_servicos * (EXP(4) - 1)) / 4 * @dias_srv) DAY AS d0,
                         CONV(SUBSTRING(m1, 1, 6), 16, 10) / 16777216 AS u_cliente,
                         CONV(SUBSTRING(m1, 7, 6), 16, 10) / 16777216 AS u_insp,
                         CONV(SUBSTRING(m1, 13, 6), 16, 10) / 16777216 AS u_insp2,
                         CONV(SUBSTRING(m1, 19, 6), 16, 10) / 16777216 AS u_sit,
                         CONV(SUBSTRING(m1, 25, 6), 16, 10) / 16777216 AS u_sit2,
                         CONV(SUBSTRING(m2, 1, 6), 16, 10) / 16777216 AS u_hora,
                         CONV(SUBSTRING(m2, 7, 6), 16, 10) / 16777216 AS u_valor,
                         CONV(SUBSTRING(m2, 13, 6), 16, 10) / 16777216 AS u_siapi,
                         CONV(SUBSTRING(m2, 19, 6), 16, 10) / 16777216 AS u_prazo,
                         CONV(SUBSTRING(m2, 25, 6), 16, 10) / 16777216 AS u_impresso,
                         CONV(SUBSTRING(m3, 1, 6), 16, 10) / 16777216 AS u_obs,
                         CONV(SUBSTRING(m3, 7, 6), 16, 10) / 16777216 AS u_endereco,
                         CONV(SUBSTRING(m3, 13, 6), 16, 10) / 16777216 AS u_rodape,
                         CONV(SUBSTRING(m3, 19, 6), 16, 10) / 16777216 AS u_taxa,
                         CONV(SUBSTRING(m3, 25, 6), 16, 10) / 16777216 AS u_rota,
                         CONV(SUBSTRING(m4, 1, 6), 16, 10) / 16777216 AS u_alt,
                         CONV(SUBSTRING(m4, 7, 6), 16, 10) / 16777216 AS u_local,
                         CONV(SUBSTRING(m4, 13, 6), 16, 10) / 16777216 AS u_contato
                  FROM (SELECT seq, MD5(CONCAT('servico1:', seq)) AS m1, MD5(CONCAT('servico2:', seq)) AS m2,
                               MD5(CONCAT('servico3:', seq)) AS m3, MD5(CONCAT('servico4:', seq)) AS m4
                        FROM seq_1_to_10000000 WHERE seq <= @n_servicos) x
                 ) y
           ) z
     ) g
JOIN cliente c ON c.CLIENTE_CODIGO = g.cli
JOIN usuario u ON u.USUARIO_CODIGO = g.insp
LEFT JOIN bairros b ON b.BAI_NU_SEQUENCIAL = c.BAI_NUMERO
LEFT JOIN seed_ativ a ON a.ativ = c.ATIVID_CODIGO
JOIN seed_lista ob ON ob.lista = 'obs' AND ob.i = FLOOR(g.u_obs / 0.15 * @n_obs) % @n_obs
JOIN seed_lista ct ON ct.lista = 'prenome_m' AND ct.i = g.s % @n_prenome;

-- ---------------------------------------------------------------------------
-- Boletos
-- ---------------------------------------------------------------------------
-- Boleto j belongs to service j (scaled when the counts differ); one in ten
-- goes to the service before instead, as its second copy issued about five
-- weeks later, which leaves its own service without one. The remittance
-- state follows the age: GERADA -> BOLETO ENTREGUE -> ENVIADA AO BANCO (in
-- a remittance file) -> ENVIADO AO BANCO (entry confirmed by the return
-- file) -> LIQUIDADO, Baixa or Entrada rejeitada. Return runs are stamped
-- 08:30 of a working day, so one run touches hundreds of boletos.

INSERT INTO servico_boleto (idServicoBoleto, codServico, linhaDigitavel, codBarra, nossoNumero, situacao, remessa,
                            dataEmissao, dataHoraEmissao, dataVencimento, valor, usuario, objetivo, atualizacao,
                            dataDescarga, dataRemessa)
SELECT @k0 + r.j, r.codServico, NULL, NULL, LPAD(@k0 + r.j, 10, '0'),
       IF(r.remessa IN ('GERADA', 'BOLETO ENTREGUE', 'ENVIADA AO BANCO'), NULL, r.remessa),
       r.remessa, r.emissao, r.emissao + INTERVAL 8 HOUR + INTERVAL FLOOR(r.u_hora * 32400) SECOND,
       r.emissao + INTERVAL 30 DAY, r.valor, r.usuario, r.objetivo,
       IF(r.retorno IS NULL, NULL, r.retorno + INTERVAL 510 MINUTE),
       IF(r.remessa IN ('LIQUIDADO', 'Baixa'), r.retorno + INTERVAL 510 MINUTE, NULL),
       IF(r.remessa IN ('GERADA', 'BOLETO ENTREGUE'), NULL,
          LEAST(r.emissao + INTERVAL 1 DAY, @hoje) + INTERVAL 1000 MINUTE)
FROM (SELECT q.*,
             CASE WHEN q.remessa IN ('GERADA', 'BOLETO ENTREGUE', 'ENVIADA AO BANCO') THEN NULL
                  ELSE LEAST(@hoje, q.ret0 + INTERVAL CASE DAYOFWEEK(q.ret0) WHEN 1 THEN 1 WHEN 7 THEN 2 ELSE 0 END DAY)
                  END AS retorno
      FROM (SELECT o2.*,
                   -- the return run that brought the state: within the boleto's age, after
                   -- the due date for a write-off ("Baixa")
                   o2.emissao + INTERVAL IF(o2.remessa = 'Baixa', 31 + FLOOR((LEAST(o2.idade, 60) - 31) * o2.u_pago),
                                            1 + FLOOR((LEAST(o2.idade, 30) - 1) * o2.u_pago)) DAY AS ret0
      FROM (SELECT p.*,
                   CASE WHEN p.idade <= 7 THEN
                          CASE WHEN p.u_rem < 0.50 THEN 'GERADA' WHEN p.u_rem < 0.80 THEN 'BOLETO ENTREGUE'
                               ELSE 'ENVIADA AO BANCO' END
                        WHEN p.idade <= 30 THEN
                          CASE WHEN p.u_rem < 0.10 THEN 'BOLETO ENTREGUE' WHEN p.u_rem < 0.25 THEN 'ENVIADA AO BANCO'
                               WHEN p.u_rem < 0.70 THEN 'ENVIADO AO BANCO' WHEN p.u_rem < 0.95 THEN 'LIQUIDADO'
                               ELSE 'Entrada rejeitada' END
                        WHEN p.idade <= 90 THEN
                          CASE WHEN p.u_rem < 0.01 THEN 'GERADA' WHEN p.u_rem < 0.03 THEN 'BOLETO ENTREGUE'
                               WHEN p.u_rem < 0.23 THEN 'ENVIADO AO BANCO' WHEN p.u_rem < 0.93 THEN 'LIQUIDADO'
                               WHEN p.u_rem < 0.98 THEN 'Baixa' ELSE 'Entrada rejeitada' END
                        ELSE
                          CASE WHEN p.u_rem < 0.015 THEN 'GERADA' WHEN p.u_rem < 0.025 THEN 'BOLETO ENTREGUE'
                               WHEN p.u_rem < 0.055 THEN 'ENVIADO AO BANCO' WHEN p.u_rem < 0.075 THEN 'Entrada rejeitada'
                               WHEN p.u_rem < 0.175 THEN 'Baixa' ELSE 'LIQUIDADO' END END AS remessa
            FROM (SELECT STRAIGHT_JOIN
                         o.j, o.u_hora, o.u_rem, sv.SERVICO_CODIGO AS codServico,
                         LEAST(@hoje, sv.SERVICO_DATA_GERADA
                                        + INTERVAL IF(o.segunda, 35 + FLOOR(o.u_dia * 20), FLOOR(o.u_dia * 4)) DAY) AS emissao,
                         DATEDIFF(@hoje, LEAST(@hoje, sv.SERVICO_DATA_GERADA
                                        + INTERVAL IF(o.segunda, 35 + FLOOR(o.u_dia * 20), FLOOR(o.u_dia * 4)) DAY)) AS idade,
                         o.u_pago,
                         IF(sv.SERVICO_VALOR REGEXP '^[0-9.]+,[0-9]{2}$',
                            CAST(REPLACE(REPLACE(sv.SERVICO_VALOR, '.', ''), ',', '.') AS DECIMAL(12, 2)),
                            128.67) AS valor,
                         u.USUARIO_GUERRA AS usuario,
                         CASE sv.TIPO_SERVICO_CODIGO WHEN 'COMISSAO TECNICA' THEN 'COMISSAO TECNICA'
                              WHEN 'PROJETO' THEN 'ANALISE DE PROJETO' ELSE 'TAXA DE VISTORIA' END AS objetivo
                  FROM (SELECT seq AS j,
                               1 + FLOOR((seq - 1) * @n_servicos / @n_boletos)
                                 - (CONV(SUBSTRING(m, 1, 6), 16, 10) / 16777216 < 0.1 AND seq > 1) AS s,
                               CONV(SUBSTRING(m, 1, 6), 16, 10) / 16777216 < 0.1 AND seq > 1 AS segunda,
                               CONV(SUBSTRING(m, 7, 6), 16, 10) / 16777216 AS u_dia,
                               CONV(SUBSTRING(m, 13, 6), 16, 10) / 16777216 AS u_hora,
                               CONV(SUBSTRING(m, 19, 6), 16, 10) / 16777216 AS u_rem,
                               CONV(SUBSTRING(m, 25, 6), 16, 10) / 16777216 AS u_pago
                        FROM (SELECT seq, MD5(CONCAT('boleto:', seq)) AS m
                              FROM seq_1_to_10000000 WHERE seq <= @n_boletos) x) o
                  JOIN servico sv ON sv.SERVICO_CODIGO = @k0 + GREATEST(1, o.s)
                  LEFT JOIN usuario u ON u.USUARIO_CODIGO = sv.USUARIO_CODIGO) p
           ) o2
           ) q
     ) r;

-- The return files those runs read: one per run stamp, generated by the bank
-- at 21:30 the evening before, numbered in order, every line applied. Keys
-- above @k0 like the rest; the demo's own files are other moments.

INSERT INTO retorno_arquivo (idRetornoArquivo, banco, convenio, dataGeracao, sequencia, vez, nome, processadoEm,
                             usuario, carimbo, totalLinhas, linhasAplicadas, linhasIgnoradas)
SELECT @k0 + ROW_NUMBER() OVER (ORDER BY r.atualizacao), '001', '007300215',
       r.atualizacao - INTERVAL 660 MINUTE, 1000 + ROW_NUMBER() OVER (ORDER BY r.atualizacao), 1,
       CONCAT('IEDCBR', DATE_FORMAT(r.atualizacao - INTERVAL 1 DAY, '%d%m%y'), '.ret'), r.atualizacao, 'PEREIRA',
       r.atualizacao, r.linhas, r.linhas, 0
FROM (SELECT atualizacao, COUNT(*) AS linhas FROM servico_boleto
      WHERE idServicoBoleto > @k0 AND atualizacao IS NOT NULL GROUP BY atualizacao) r;

-- ---------------------------------------------------------------------------
-- Requirements raised
-- ---------------------------------------------------------------------------
-- Services pending requirements (status 9) have 1-5 of them, mostly still
-- PENDENTE; about a third of the inspected services (7, 8) had 1-4, now
-- mostly BAIXADA; some projects and events 1-3. The candidates are trimmed
-- to @n_exigencias, the pending services' first. Requirement texts are
-- skewed (extinguishers and signs are the usual ones) and never repeat
-- within a service.

INSERT INTO servico_exisgencia (idServicoExisgencia, idServico, idExisgencia, data, obs, situacao)
SELECT @k0 + ROW_NUMBER() OVER (ORDER BY w.data, w.idServico, w.k), w.idServico, w.idExisgencia, w.data,
       LEFT(e.descricao, 250), w.situacao
FROM (SELECT v.*, ROW_NUMBER() OVER (ORDER BY v.sit <> 9, v.ordem) AS escolha
      FROM (SELECT STRAIGHT_JOIN
                   sv.SERVICO_CODIGO AS idServico, sv.SITUACAO_CODIGO AS sit, k.seq AS k,
                   1 + (FLOOR(@n_catalogo * POW(CONV(SUBSTRING(MD5(CONCAT('exigencia:', sv.SERVICO_CODIGO)), 1, 6), 16, 10)
                                                / 16777216, 2)) + (k.seq - 1) * 7) % @n_catalogo AS idExisgencia,
                   COALESCE(sv.SERVICO_DATA_REALIZADA, sv.SERVICO_DATA_GERADA + INTERVAL 5 DAY)
                     + INTERVAL 10 HOUR + INTERVAL k.seq * 2 MINUTE AS data,
                   CASE WHEN sv.SITUACAO_CODIGO = 9
                          THEN IF(CONV(SUBSTRING(MD5(CONCAT('exigencia:', sv.SERVICO_CODIGO, ':', k.seq)), 1, 6), 16, 10)
                                  / 16777216 < 0.85, 'PENDENTE', 'BAIXADA')
                        ELSE IF(CONV(SUBSTRING(MD5(CONCAT('exigencia:', sv.SERVICO_CODIGO, ':', k.seq)), 1, 6), 16, 10)
                                / 16777216 < 0.06, 'PENDENTE', 'BAIXADA') END AS situacao,
                   CONV(SUBSTRING(MD5(CONCAT('exigencia:', sv.SERVICO_CODIGO, ':', k.seq)), 7, 8), 16, 10) AS ordem
            FROM servico sv
            JOIN seq_1_to_5 k
              ON k.seq <= CASE WHEN sv.SITUACAO_CODIGO = 9
                                 THEN 1 + CONV(SUBSTRING(MD5(CONCAT('exigencia:', sv.SERVICO_CODIGO)), 7, 6), 16, 10) % 5
                               WHEN sv.SITUACAO_CODIGO IN (7, 8)
                                    AND CONV(SUBSTRING(MD5(CONCAT('exigencia:', sv.SERVICO_CODIGO)), 13, 6), 16, 10)
                                        / 16777216 < 0.35
                                 THEN 1 + CONV(SUBSTRING(MD5(CONCAT('exigencia:', sv.SERVICO_CODIGO)), 7, 6), 16, 10) % 4
                               WHEN sv.SITUACAO_CODIGO IN (4, 5, 6)
                                    AND CONV(SUBSTRING(MD5(CONCAT('exigencia:', sv.SERVICO_CODIGO)), 13, 6), 16, 10)
                                        / 16777216 < 0.20
                                 THEN 1 + CONV(SUBSTRING(MD5(CONCAT('exigencia:', sv.SERVICO_CODIGO)), 7, 6), 16, 10) % 3
                               ELSE 0 END
            WHERE sv.SERVICO_CODIGO > @k0) v
     ) w
JOIN exisgencia e ON e.idExisgencia = w.idExisgencia
WHERE w.escolha <= @n_exigencias;

-- ---------------------------------------------------------------------------
-- City hall list (the capital's companies)
-- ---------------------------------------------------------------------------
-- Up to 60% are establishments of the register in the capital (70% of these
-- already marked contem 'S'); the rest are companies the register lacks,
-- of which one in twenty repeats the row before (the list has duplicates)
-- and one in thirty carries the number of a registered establishment.

INSERT INTO prefeitura (idPrefeitura, cnpj, razao, fantasia, bairro, rua, numero, contato, data, contem, impresso, obs)
SELECT @k0 + k, cnpj, razao, fantasia, bairro, rua, numero, contato, data, contem, impresso, obs
FROM (SELECT ROW_NUMBER() OVER (ORDER BY e.n) AS k,
             c.CLIENTE_CNPJ_CPF AS cnpj,
             IF(z.u_razao < 0.1, REPLACE(REPLACE(c.CLIENTE_RAZAO_SOCIAL, ' LTDA', ''), ' EIRELI', ''),
                c.CLIENTE_RAZAO_SOCIAL) AS razao,
             c.CLIENTE_FANTASIA AS fantasia, LEFT(e.bairro, 60) AS bairro, c.CLIENTE_RUA AS rua,
             LEFT(c.CLIENTE_NUMERO_END, 10) AS numero,
             LEFT(COALESCE(c.CLIENTE_FONE_EMPRESA, c.CLIENTE_TEL_CONTATO), 30) AS contato,
             DATE_FORMAT(COALESCE(e.abertura, c.CLIENTE_DATA_CADASTRO), '%d/%m/%Y') AS data,
             IF(z.u_contem < 0.7, 'S', 'N') AS contem,
             IF(z.u_impresso < 0.15, 'S', 'N') AS impresso,
             CASE WHEN z.u_obs < 0.55 THEN NULL WHEN z.u_obs < 0.67 THEN 'VISTORIAR'
                  WHEN z.u_obs < 0.82 THEN 'VISTORIADA' WHEN z.u_obs < 0.88 THEN 'MEI'
                  WHEN z.u_obs < 0.93 THEN 'BAIXADA' WHEN z.u_obs < 0.97 THEN 'NAO ENCONTRADA'
                  ELSE 'DEUCERTO' END AS obs
      FROM (SELECT seq AS n,
                   CONV(SUBSTRING(MD5(CONCAT('prefeitura:', seq)), 1, 6), 16, 10) / 16777216 AS u_lista,
                   CONV(SUBSTRING(MD5(CONCAT('prefeitura:', seq)), 7, 6), 16, 10) / 16777216 AS u_razao,
                   CONV(SUBSTRING(MD5(CONCAT('prefeitura:', seq)), 13, 6), 16, 10) / 16777216 AS u_contem,
                   CONV(SUBSTRING(MD5(CONCAT('prefeitura:', seq)), 19, 6), 16, 10) / 16777216 AS u_impresso,
                   CONV(SUBSTRING(MD5(CONCAT('prefeitura:', seq)), 25, 6), 16, 10) / 16777216 AS u_obs
            FROM seq_1_to_10000000 WHERE seq <= @n_clientes) z
      JOIN seed_empresa e ON e.n = z.n
      JOIN cliente c ON c.CLIENTE_CODIGO = @k0 + z.n
      WHERE e.loc = 1 AND z.u_lista < 0.9) r
WHERE k <= ROUND(@n_prefeitura * 0.6);
SET @n_pref_cadastro = ROW_COUNT();

INSERT INTO prefeitura (idPrefeitura, cnpj, razao, fantasia, bairro, rua, numero, contato, data, contem, impresso, obs)
SELECT STRAIGHT_JOIN
  @k0 + @n_pref_cadastro + z.k,
  IF(z.u_cadastro < 0.033, COALESCE(c.CLIENTE_CNPJ_CPF, e.doc), e.doc),
  e.razao, e.fantasia, LEFT(e.bairro, 60), e.rua, LEFT(e.numero, 10),
  LEFT(COALESCE(e.fone, e.celular), 30), DATE_FORMAT(e.abertura, '%d/%m/%Y'), 'N',
  IF(z.u_impresso < 0.15, 'S', 'N'),
  CASE WHEN z.u_obs < 0.60 THEN NULL WHEN z.u_obs < 0.80 THEN 'VISTORIAR'
       WHEN z.u_obs < 0.88 THEN 'MEI' WHEN z.u_obs < 0.94 THEN 'NAO ENCONTRADA' ELSE 'BAIXADA' END
FROM (SELECT seq AS k,
             -- one row in twenty repeats the company of the row before
             @n_clientes + seq - (CONV(SUBSTRING(MD5(CONCAT('prefeitura2:', seq)), 1, 6), 16, 10) / 16777216 < 0.05
                                  AND seq > 1) AS n,
             CONV(SUBSTRING(MD5(CONCAT('prefeitura2:', seq)), 7, 6), 16, 10) / 16777216 AS u_cadastro,
             @k0 + 1 + CONV(SUBSTRING(MD5(CONCAT('prefeitura2:', seq)), 13, 6), 16, 10) % @n_clientes AS cli,
             CONV(SUBSTRING(MD5(CONCAT('prefeitura2:', seq)), 19, 6), 16, 10) / 16777216 AS u_impresso,
             CONV(SUBSTRING(MD5(CONCAT('prefeitura2:', seq)), 25, 6), 16, 10) / 16777216 AS u_obs
      FROM seq_1_to_10000000 WHERE seq <= @n_prefeitura - @n_pref_cadastro) z
JOIN seed_empresa e ON e.n = z.n
LEFT JOIN cliente c ON c.CLIENTE_CODIGO = z.cli AND z.u_cadastro < 0.033;

-- ---------------------------------------------------------------------------
-- Statistics, and the helpers go
-- ---------------------------------------------------------------------------

ANALYZE TABLE localidade, bairros, atividade, situacao, graduacao, usuario, cliente, servico, servico_boleto,
              retorno_arquivo, exisgencia, servico_exisgencia, prefeitura;

DROP TABLE seed_lista, seed_ativ, seed_tipo, seed_tipo_slot, seed_cidade, seed_bairro, seed_empresa;
DROP FUNCTION seed_cnpj;
DROP FUNCTION seed_cpf;
DROP FUNCTION seed_dv_mod11;
DROP FUNCTION seed_dv_cpf;
