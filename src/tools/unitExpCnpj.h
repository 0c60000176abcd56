#pragma once

#include "tools/fusaobase.h"

// The merge tools of the "Opcoes" menu: establishments with the same CNPJ/CPF
// ("CNPJs"), neighbourhoods ("Organizar Bairros"), street names ("Ruas") and
// duplicated rows of the city hall's list ("Prefeitura").

class TfrmExpCnpj : public FusaoBase
{
    Q_OBJECT

public:
    explicit TfrmExpCnpj(QWidget *parent = nullptr);
    void BitBtn1Click() override;
    void DBGrid1CellClick() override;

private:
    // The clicked (or first) duplicated number into the right box, then the left.
    void proximoNumero(const QString &numero);
};

class TfrmExpBairros : public FusaoBase
{
    Q_OBJECT

public:
    explicit TfrmExpBairros(QWidget *parent = nullptr);
    void BitBtn1Click() override;
};

class TfrmExpRua : public FusaoBase
{
    Q_OBJECT

public:
    explicit TfrmExpRua(QWidget *parent = nullptr);
    // The street lookup's "Exp Repetidas": the left box starts with its text.
    void setNomeAnterior(const QString &nome);
    void BitBtn1Click() override;
};

class TfrmExpPrefeitura : public FusaoBase
{
    Q_OBJECT

public:
    explicit TfrmExpPrefeitura(QWidget *parent = nullptr);
    void BitBtn1Click() override;
    void DBGrid1CellClick() override;
};
