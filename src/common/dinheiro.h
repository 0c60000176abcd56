#pragma once

#include <QString>
#include <QVariant>

#include <compare>
#include <optional>

// An amount of money in whole cents, from the fee to the bank file. A value
// is rounded to the cent once, half away from zero, where it enters the
// program (typed, computed or read from the database); from then on what is
// stored, shown, printed and written to the bank is this same number.
class Dinheiro
{
public:
    // The largest amount kept: 15 digits of cents, the width of the bank
    // file's amount fields (9.999.999.999.999,99).
    static constexpr qint64 kMaximoCentavos = 999'999'999'999'999;

    constexpr Dinheiro() = default;
    static constexpr Dinheiro deCentavos(qint64 centavos) { return Dinheiro(centavos); }

    // A value in reais, computed or read from a floating-point column, rounded
    // on its decimal digits: 1.005 gives 1,01 although the double holds
    // 1.00499999..., and 253.47499999999997 (a product's last bit) 253,48.
    // Nothing for a value that is not finite or is beyond the maximum.
    static std::optional<Dinheiro> deReais(double reais);
    // A database value: a number, or a text with a decimal point ("1234.50",
    // as a DECIMAL column reads). Nothing for a null or anything else.
    static std::optional<Dinheiro> deValor(const QVariant &valor);

    // An amount typed by the operator, in the regional format: "1.234,56",
    // "1234,56", "1234", "1.234", "0,07"; blanks around and a leading "-" are
    // accepted, more than two decimals are rounded half away from zero. A
    // point must separate thousands: "100.50" and "12.5" are refused. Raises
    // ConversionError with a message that shows how to type the amount.
    static Dinheiro deTexto(const QString &texto);
    // The same without raising: nothing for a refused text, with the reason.
    static std::optional<Dinheiro> lerTexto(const QString &texto, QString *motivo = nullptr);

    constexpr qint64 centavos() const { return m_centavos; }
    // The amount as the nearest double, for a floating-point column or a
    // report; read back through deReais it gives the same cents.
    double reais() const { return static_cast<double>(m_centavos) / 100.0; }
    // For a value bound to a statement.
    QVariant paraBanco() const { return reais(); }

    // Mask "###,##0.00": "1.234,50", "0,07", "-3,20".
    QString texto() const;
    // As the general conversion of a number shows it: no thousands points,
    // no trailing zeros ("200", "1234,5", "0,07").
    QString textoGeral() const;

    constexpr bool positivo() const { return m_centavos > 0; }

    friend constexpr Dinheiro operator+(Dinheiro a, Dinheiro b)
    {
        return Dinheiro(a.m_centavos + b.m_centavos);
    }
    friend constexpr Dinheiro operator-(Dinheiro a, Dinheiro b)
    {
        return Dinheiro(a.m_centavos - b.m_centavos);
    }
    Dinheiro &operator+=(Dinheiro o)
    {
        m_centavos += o.m_centavos;
        return *this;
    }
    friend constexpr bool operator==(Dinheiro, Dinheiro) = default;
    friend constexpr auto operator<=>(Dinheiro, Dinheiro) = default;

private:
    constexpr explicit Dinheiro(qint64 centavos) : m_centavos(centavos) { }
    qint64 m_centavos = 0;
};

Q_DECLARE_METATYPE(Dinheiro)
