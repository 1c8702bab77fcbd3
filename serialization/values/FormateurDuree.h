#pragma once
// Formatters of durations: each writes a duration as text in one display form and reads
// that form back, a text that does not read giving a TErreurChaineEnDuree. They sit above
// the results layer because their reading errors are serialisable results.

#include "foundation/values/Duree.h"
#include "platform/rtl/Chaines.h"
#include "platform/rtl/ChainesRessource.h"
#include "platform/rtl/Interfaces.h"
#include "platform/rtl/Objets.h"
#include "serialization/formats/Erreur.h"

#include <cstdint>

extern const TChaineRessource RS_ErreurChaineEnDuree_S; // "Impossible de convertir en durée ..."
extern const TChaineRessource RS_FormatDureeNegative_S; // "- %s"
extern const TChaineRessource RS_CaractereInattendu_SS;
extern const TChaineRessource RS_NombreDeMinutesIncorrect_D;
extern const TChaineRessource RS_NombreDeSecondesIncorrect_D;
extern const TChaineRessource RS_UniteInconnue_SSS;
extern const TChaineRessource RS_UniteInconnue_SS;
extern const TChaineRessource RS_UniteInconnue_SSSS;
extern const TChaineRessource RS_FormatNombreDecimalDHeures; // "0.00"
extern const TChaineRessource RS_DureeSequenceNonDefinie;
extern const TChaineRessource RS_DureePlaceNonDefinie;

// A text that does not read as a duration: the message names the whole text, then the
// detail when there is one.
class TErreurChaineEnDuree : public TErreur {
    KT_CLASSE(TErreurChaineEnDuree, TErreur)
public:
    using TErreur::TErreur;
    TErreurChaineEnDuree(const String& AChaine, const String& ADetail);
};

class TCustomFormateurDuree : public TObject {
    KT_CLASSE(TCustomFormateurDuree, TObject)
public:
    virtual String DureeEnChaine(TypeDuree ADuree) = 0;
    // Null on success; otherwise the error, and the duration is NaN.
    virtual Ref<IErreur> TryChaineEnDuree(const String& AChaine, TypeDuree& ADuree) = 0;

protected:
    TCustomFormateurDuree() = default;
};

// "7h05", "1 234h00", "- 0h30" with the units "h" and "" and a thousands separator.
class TFormateurDureeEnHeuresEtMinutes : public TCustomFormateurDuree {
    KT_CLASSE(TFormateurDureeEnHeuresEtMinutes, TCustomFormateurDuree)
public:
    TFormateurDureeEnHeuresEtMinutes(const String& AUniteHeures, const String& AUniteMinutes,
                                     const String& ASeparateurMilliers);

    String DureeEnChaine(TypeDuree ADuree) override;
    Ref<IErreur> TryChaineEnDuree(const String& AChaine, TypeDuree& ADuree) override;

protected:
    String FUniteHeures;
    String FUniteMinutes;
    String FSeparateurMilliers;
    String FMasqueUnites;
    String FMasqueSeparateurMilliers;
};

// "7h 05mn 09s" with the units "h", "mn" and "s".
class TFormateurDureeEnHeuresEtMinutesEtSecondes : public TCustomFormateurDuree {
    KT_CLASSE(TFormateurDureeEnHeuresEtMinutesEtSecondes, TCustomFormateurDuree)
public:
    TFormateurDureeEnHeuresEtMinutesEtSecondes(const String& AUniteHeures,
                                               const String& AUniteMinutes,
                                               const String& AUniteSecondes,
                                               const String& ASeparateurMilliers);

    String DureeEnChaine(TypeDuree ADuree) override;
    Ref<IErreur> TryChaineEnDuree(const String& AChaine, TypeDuree& ADuree) override;

protected:
    String FUniteHeures;
    String FUniteMinutes;
    String FUniteSecondes;
    String FSeparateurMilliers;
    String FMasqueUnites;
    String FMasqueSeparateurMilliers;
};

// Hours with two decimals in the locale's form: "7,50".
class TFormateurDureeEnNombreDecimalDHeures : public TCustomFormateurDuree {
    KT_CLASSE(TFormateurDureeEnNombreDecimalDHeures, TCustomFormateurDuree)
public:
    explicit TFormateurDureeEnNombreDecimalDHeures(const String& ASeparateurMilliers);

    String DureeEnChaine(TypeDuree ADuree) override;
    Ref<IErreur> TryChaineEnDuree(const String& AChaine, TypeDuree& ADuree) override;

protected:
    String FSeparateurMilliers;
    String FMasqueSeparateurMilliers;
};

// Decimal hours where whole minutes show as whole hundredths: 1 minute is "0,02".
class TFormateurDureeEnHeuresEtCentiemes : public TFormateurDureeEnNombreDecimalDHeures {
    KT_CLASSE(TFormateurDureeEnHeuresEtCentiemes, TFormateurDureeEnNombreDecimalDHeures)
public:
    using TFormateurDureeEnNombreDecimalDHeures::TFormateurDureeEnNombreDecimalDHeures;

    String DureeEnChaine(TypeDuree ADuree) override;
    Ref<IErreur> TryChaineEnDuree(const String& AChaine, TypeDuree& ADuree) override;
};

// The hundredths in their shortest form: "7,5", "7", "0,02".
class TFormateurDureeEnHeuresEtCentiemesMinimise : public TFormateurDureeEnHeuresEtCentiemes {
    KT_CLASSE(TFormateurDureeEnHeuresEtCentiemesMinimise, TFormateurDureeEnHeuresEtCentiemes)
public:
    using TFormateurDureeEnHeuresEtCentiemes::TFormateurDureeEnHeuresEtCentiemes;

    String DureeEnChaine(TypeDuree ADuree) override;
};

// A number of sequences of DureeSequence minutes, "1,50". While the length is 0 a duration
// writes as an empty text and no text reads.
class TFormateurDureeEnSequences : public TCustomFormateurDuree {
    KT_CLASSE(TFormateurDureeEnSequences, TCustomFormateurDuree)
public:
    TFormateurDureeEnSequences() = default;

    String DureeEnChaine(TypeDuree ADuree) override;
    Ref<IErreur> TryChaineEnDuree(const String& AChaine, TypeDuree& ADuree) override;

    uint32_t GetDureeSequence() const { return FDureeSequence; }
    void SetDureeSequence(uint32_t AValeur) { FDureeSequence = AValeur; }

protected:
    uint32_t FDureeSequence = 0;
};

// A number of places of NombrePlace x DureePlace minutes; same rules as the sequences while
// that length is 0.
class TFormateurDureeEnPlaces : public TCustomFormateurDuree {
    KT_CLASSE(TFormateurDureeEnPlaces, TCustomFormateurDuree)
public:
    TFormateurDureeEnPlaces() = default;

    String DureeEnChaine(TypeDuree ADuree) override;
    Ref<IErreur> TryChaineEnDuree(const String& AChaine, TypeDuree& ADuree) override;

    int32_t GetDureePlace() const { return FDureePlace; }
    void SetDureePlace(int32_t AValeur) { FDureePlace = AValeur; }
    int32_t GetNombrePlace() const { return FNombrePlace; }
    void SetNombrePlace(int32_t AValeur) { FNombrePlace = AValeur; }

protected:
    int32_t FDureePlace = 0;
    int32_t FNombrePlace = 0;

private:
    int64_t Longueur() const { return int64_t{FDureePlace} * FNombrePlace; }
};

// "1.5 soit 1 jour 12 heures", "NAN", "+ infini": the value in days with '.' and its parts.
class TFormateurDureePourDebogage : public TCustomFormateurDuree {
    KT_CLASSE(TFormateurDureePourDebogage, TCustomFormateurDuree)
public:
    TFormateurDureePourDebogage() = default;

    String DureeEnChaine(TypeDuree ADuree) override;
    Ref<IErreur> TryChaineEnDuree(const String& AChaine, TypeDuree& ADuree) override;
};

namespace FormateurDuree {

// Thousands separators in the integer part of a number text (cut at the locale's first
// decimal separator); a leading "-" stays in front. "1234567" with " " gives "1 234 567".
String GrouperMilliers(const String& ATexte, const String& ASeparateur);
// The reverse: the text without the separators, false when one stands elsewhere than between
// groups of three digits of the integer part ("1 234 567" gives "1234567", "30 2" nothing).
bool DegrouperMilliers(const String& ATexte, const String& ASeparateur, String& AChiffres);

// Start-up: declares the error class's meta-information, so that it can be read back.
void Initialiser();

} // namespace FormateurDuree
