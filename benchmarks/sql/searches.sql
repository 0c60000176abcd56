-- Typical searches of the windows, as the program builds them, with literal
-- values in place of the parameters, chosen from the data seed_large.sql
-- generates (200 000 establishments, 500 000 services and boletos, 400 000
-- requirements). time_searches.sh runs each statement once to warm up, then
-- several times, and reports the median; the figures are in README.md.
--
-- Format: each statement is preceded by one comment line, its label, and
-- ends with a semicolon at the end of a line.

-- establishments: name typed, 3 letters (PRI)
select * from cliente_view where (CLIENTE_RAZAO_SOCIAL like '%PRI%' or CLIENTE_CNPJ_CPF like '%PRI%' or CLIENTE_FANTASIA like '%PRI%')
order by CLIENTE_RAZAO_SOCIAL,bairro,endereco
limit 0,10;
-- establishments: name search, a common word (PRIMAVERA, 2 700 rows)
select * from cliente_view where (CLIENTE_RAZAO_SOCIAL like '%PRIMAVERA%' or CLIENTE_CNPJ_CPF like '%PRIMAVERA%' or CLIENTE_FANTASIA like '%PRIMAVERA%')
order by CLIENTE_RAZAO_SOCIAL,bairro,endereco
limit 0,10;
-- establishments: name search, a rare word (BARAUNA, 700 rows)
select * from cliente_view where (CLIENTE_RAZAO_SOCIAL like '%BARAUNA%' or CLIENTE_CNPJ_CPF like '%BARAUNA%' or CLIENTE_FANTASIA like '%BARAUNA%')
order by CLIENTE_RAZAO_SOCIAL,bairro,endereco
limit 0,10;
-- establishments: CNPJ typed in the name box
select * from cliente_view where (CLIENTE_RAZAO_SOCIAL like '%89265567000101%' or CLIENTE_CNPJ_CPF like '%89265567000101%' or CLIENTE_FANTASIA like '%89265567000101%')
order by CLIENTE_RAZAO_SOCIAL,bairro,endereco
limit 0,10;
-- establishments: criteria, no criterion
select * from cliente_view where 1 = 1
order by LOC_NU_SEQUENCIAL,bairro,endereco
limit 0,10;
-- establishments: criteria situation + city (EM ATIVIDADE, capital: 76 000 rows)
select * from cliente_view where 1 = 1
and situacao = 'EM ATIVIDADE'
 and cidade = 'TREMONTE'
order by LOC_NU_SEQUENCIAL,bairro,endereco
limit 0,10;
-- establishments: criteria situation + city (EM BAIXA, small city: 190 rows)
select * from cliente_view where 1 = 1
and situacao = 'EM BAIXA'
 and cidade = 'LAGOA DOURADA'
order by LOC_NU_SEQUENCIAL,bairro,endereco
limit 0,10;
-- establishments: criteria neighbourhood (mid-size)
select * from cliente_view where 1 = 1
 and bairro = 'JARDIM UNIVERSITARIO'
order by LOC_NU_SEQUENCIAL,bairro,endereco
limit 0,10;
-- establishments: criteria neighbourhood (CENTRO, every city: 28 000 rows)
select * from cliente_view where 1 = 1
 and bairro = 'CENTRO'
order by LOC_NU_SEQUENCIAL,bairro,endereco
limit 0,10;
-- establishments: in activity, no service in year 19, in the capital
select * from cliente_view where 1 = 1
and situacao = 'EM ATIVIDADE'
 and CLIENTE_CODIGO not in (select CLIENTE_CODIGO from servico where  ano = 19 and servico.CLIENTE_CODIGO = cliente_view.CLIENTE_CODIGO)
 and cidade = 'TREMONTE'
order by LOC_NU_SEQUENCIAL,bairro,endereco
limit 0,10;
-- establishments: by exact CNPJ
select * from cliente_view where CLIENTE_CNPJ_CPF = '89265567000101';
-- locator: emptied search box, every establishment (200 000 rows)
select * from cliente_view where  CLIENTE_RAZAO_SOCIAL like '%%' or CLIENTE_CNPJ_CPF like '%%' or CLIENTE_FANTASIA like '%%' order by CLIENTE_RAZAO_SOCIAL,bairro,endereco;
-- locator: name typed (PRIMAVERA), no limit
select * from cliente_view where  CLIENTE_RAZAO_SOCIAL like '%PRIMAVERA%' or CLIENTE_CNPJ_CPF like '%PRIMAVERA%' or CLIENTE_FANTASIA like '%PRIMAVERA%' order by CLIENTE_RAZAO_SOCIAL,bairro,endereco;
-- locator: neighbourhood, in activity, not printed, no limit
select * from cliente_view where 1 = 1
and CLIENTE_CNPJ_CPF not in (select cnpjCpf from certificado_tv)
and situacao = "EM ATIVIDADE"
 and bairro = 'JARDIM UNIVERSITARIO'
 and (impresso = "N" or impresso is null)
order by LOC_NU_SEQUENCIAL,bairro,endereco;
-- list of neighbourhood names
select distinct(bairro) from cliente_view  order by bairro;
-- list of city names
select distinct(cidade) from cliente_view  order by cidade;
-- services: criteria, no criterion
select * from servico_vw where 1 = 1
order by bairro,CLIENTE_RUA,CLIENTE_NUMERO_END
limit 0,10;
-- services: criteria month + city + inspector (registration month 3, capital, inspector 30)
select * from servico_vw where 1 = 1
 and Month(CLIENTE_DATA_CADASTRO)= 3
 and cidade = 'TREMONTE'
 and codVistoriador = 30
order by bairro,CLIENTE_RUA,CLIENTE_NUMERO_END
limit 0,10;
-- services: criteria dates of one month + city + inspector (March 2019, capital, inspector 30)
select * from servico_vw where 1 = 1
and dataGerada between '2019-03-01' and '2019-03-31'
 and cidade = 'TREMONTE'
 and codVistoriador = 30
order by bairro,CLIENTE_RUA,CLIENTE_NUMERO_END
limit 0,10;
-- services: criteria neighbourhood (mid-size)
select * from servico_vw where 1 = 1
 and bairro = 'JARDIM UNIVERSITARIO'
order by bairro,CLIENTE_RUA,CLIENTE_NUMERO_END
limit 0,10;
-- services: criteria city (small city)
select * from servico_vw where 1 = 1
 and cidade = 'LAGOA DOURADA'
order by bairro,CLIENTE_RUA,CLIENTE_NUMERO_END
limit 0,10;
-- services: criteria inspector (the busiest, 29 000 services)
select * from servico_vw where 1 = 1
 and codVistoriador = 20
order by bairro,CLIENTE_RUA,CLIENTE_NUMERO_END
limit 0,10;
-- services: criteria status
select * from servico_vw where 1 = 1
 and situacao = 'PENDENTE DE EXIGENCIAS'
order by bairro,CLIENTE_RUA,CLIENTE_NUMERO_END
limit 0,10;
-- services: on the route
select * from servico_vw where 1 = 1
 and rota = "S"
order by bairro,CLIENTE_RUA,CLIENTE_NUMERO_END
limit 0,10;
-- services: establishments in activity without a service in year 19
select * from servico_vw where 1 = 1
 and codCliente not in (select CLIENTE_CODIGO from servico where  ano = 19)
and situacaoEmpresa =  "EM ATIVIDADE"
order by bairro,CLIENTE_RUA,CLIENTE_NUMERO_END
limit 0,10;
-- services: free text (PRIMAVERA)
select * from servico_vw where (CLIENTE_RAZAO_SOCIAL like '%PRIMAVERA%' or CLIENTE_CNPJ_CPF like '%PRIMAVERA%' or nomeLocal like '%PRIMAVERA%')
order by dataGerada desc,CLIENTE_RAZAO_SOCIAL,bairro,endereco
limit 0,10;
-- services: of one establishment
select * from servico_vw where codCliente = 123456
order by dataGerada desc;
-- services: fee alert
select * from servico_vw where situacao = "GERAR TAXA";
-- services: neighbourhoods of the route ("Por Bairro")
select * from bairros where 1 = 1
and bairros.BAI_NO in
(select servico_vw.bairro from servico_vw where 1 = 1
 and rota = "S"
)
order by BAI_NO;
-- boletos: by CNPJ (text search)
select * from servico_boleto_vw where (CLIENTE_RAZAO_SOCIAL like '%89265567000101%' or CLIENTE_CNPJ_CPF like '%89265567000101%' or nomeLocal like '%89265567000101%')
order by dataEmissao
limit 0,50;
-- boletos: free text (PRIMAVERA)
select * from servico_boleto_vw where (CLIENTE_RAZAO_SOCIAL like '%PRIMAVERA%' or CLIENTE_CNPJ_CPF like '%PRIMAVERA%' or nomeLocal like '%PRIMAVERA%')
order by dataEmissao
limit 0,50;
-- boletos: delivered, waiting for the remittance
select * from servico_boleto_vw where 1 = 1
 and remessa = 'BOLETO ENTREGUE'
order by dataEmissao
limit 0,50;
-- boletos: issued in one month
select * from servico_boleto_vw where 1 = 1
and dataEmissao between '2019-03-01' and '2019-03-31'
order by dataEmissao
limit 0,50;
-- boletos: by inspector
select * from servico_boleto_vw where 1 = 1
 and vistoriadorGuerra = 'FREITAS'
order by dataEmissao
limit 0,50;
-- boletos: by neighbourhood, by name
select * from servico_boleto_vw where 1 = 1
 and bairro = 'JARDIM UNIVERSITARIO'
order by CLIENTE_RAZAO_SOCIAL
limit 0,50;
-- boletos: no filter, by name
select * from servico_boleto_vw where 1 = 1
order by CLIENTE_RAZAO_SOCIAL
limit 0,50;
-- boletos: of one service
select * from servico_boleto_vw where  codServico = 404321
order by dataEmissao
limit 0,50;
-- boletos: touched by one return run
select * from servico_boleto_vw where atualizacao = '2019-11-04 08:30:00';
-- requirements: date range, one quarter
select * from exisgencia_vw where 1 = 1
and data between '2019-01-01' and '2019-03-31'
order by data
limit 0,50;
-- requirements: date range, one year, pending
select * from exisgencia_vw where 1 = 1
and data between '2019-01-01' and '2019-12-31'
 and situacao = 'PENDENTE'
order by data
limit 0,50;
-- requirements: by inspector and situation
select * from exisgencia_vw where 1 = 1
 and vistoriadorGuerra = 'FREITAS'
 and situacao = 'PENDENTE'
order by data
limit 0,50;
-- requirements: free text
select * from exisgencia_vw where  razao like '%PRIMAVERA%' or cnpj like '%PRIMAVERA%'
order by razao;
-- city hall list: not registered, by neighbourhood
select cnpj, razao, fantasia, bairro, rua, numero, data, contato, obs from prefeitura where contem = "N"
 and bairro = 'JARDIM UNIVERSITARIO'
 and cnpj not in (select cliente.CLIENTE_CNPJ_CPF from cliente where cliente.CLIENTE_CNPJ_CPF is not null)
order by bairro,rua,numero
limit 0,50;
-- city hall list: not registered, the whole list
select cnpj, razao, fantasia, bairro, rua, numero, data, contato, obs from prefeitura where contem = "N"
 and cnpj not in (select cliente.CLIENTE_CNPJ_CPF from cliente where cliente.CLIENTE_CNPJ_CPF is not null)
order by bairro,rua,numero
limit 0,50;
-- city hall list: registered and in activity
select cnpj, razao, fantasia, bairro, rua, numero, data, contato, obs from prefeitura where contem = "N"
 and cnpj in (select cliente_view.CLIENTE_CNPJ_CPF from cliente_view where cliente_view.situacao = "EM ATIVIDADE")
order by bairro,rua,numero
limit 0,50;
-- city hall list: free text
select distinct cnpj, razao, fantasia, bairro, rua, numero, data, contato, obs from prefeitura where (razao like '%PRIMAVERA%' or cnpj like '%PRIMAVERA%' or fantasia like '%PRIMAVERA%') and contem = "N"
order by razao,bairro
limit 0,50;
-- merge tools: duplicated establishment numbers
SELECT cliente.CLIENTE_CODIGO, cliente.CLIENTE_CNPJ_CPF, Count(*) FROM cliente
GROUP BY CLIENTE_CNPJ_CPF
HAVING Count(*) > 1;
-- merge tools: duplicated city hall numbers
SELECT cnpj, Count(*) FROM prefeitura
GROUP BY cnpj
HAVING Count(*) > 1;
-- merge tools: establishments by part of a number
select cliente.CLIENTE_CODIGO, cliente.CLIENTE_CNPJ_CPF, cliente.CLIENTE_RAZAO_SOCIAL, cliente.CLIENTE_FANTASIA
from cliente  where CLIENTE_CNPJ_CPF  like '%12345%';
