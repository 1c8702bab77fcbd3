#pragma once
// The duration service: one formatter of each kind behind a current display format, and
// the arithmetic and sorting of durations that lists, statistics and printing share. The
// application object registers one TOutilDuree under the GUID of IOutilDuree.

#include "foundation/objects/ObjetInterfacable.h"
#include "foundation/values/Duree.h"
#include "serialization/values/Type_FormatDureeEnChaine.h"

#include <cstdint>
#include <vector>

class TDictionnaireExtensions;
class TCustomFormateurDuree;
class TFormateurDureeEnHeuresEtMinutes;
class TFormateurDureeEnHeuresEtCentiemes;
class TFormateurDureePourDebogage;
class TFormateurDureeEnHeuresEtCentiemesMinimise;
class TFormateurDureeEnHeuresEtMinutesEtSecondes;
class TFormateurDureeEnSequences;
class TFormateurDureeEnPlaces;

using TypeTableauDurees = std::vector<TypeDuree>;

// Options of NombreEntier (bits of a byte).
inline constexpr uint8_t OptionNombreEntierVersLeBas = 1;
inline constexpr uint8_t OptionNombreEntierVersLeHaut = 2;
inline constexpr uint8_t OptionNombreEntierAuMoinsUn = 8;

class IOutilDuree : public virtual IOutilDureeCP {
    KT_INTERFACE(IOutilDuree, "{B70DA47C-0BEE-4650-AFB0-8A784F9C10EA}")
public:
    virtual TypeFormatDureeEnChaine GetFormat() = 0;
    virtual void SetFormat(TypeFormatDureeEnChaine AFormat) = 0;
    // Minutes.
    virtual uint32_t GetDureeSequence() = 0;
    virtual void SetDureeSequence(uint32_t ADuree) = 0;
    virtual void SetDureePlace(int32_t ADuree) = 0;
    // Raised to 1 when lower.
    virtual void SetNombrePlace(int32_t ANombre) = 0;
    virtual String DureeEnHeuresMinutes(TypeDuree ADuree) = 0;
    virtual Ref<IErreur> TryHeuresMinutesEnDuree(const String& AChaine, TypeDuree& ADuree) = 0;
    virtual String DureeEnHeuresMinutesSecondes(TypeDuree ADuree) = 0;
    virtual String DureeEnHeuresCentiemes(TypeDuree ADuree) = 0;
    virtual Ref<IErreur> TryHeuresCentiemesEnDuree(const String& AChaine, TypeDuree& ADuree) = 0;
    virtual String DureeEnHeuresCentiemesMinimise(TypeDuree ADuree) = 0;
    // The duration A x B in the current format.
    virtual String ProduitEnChaine(double A, double B) = 0;
    // X units of 1/N hour in the current format.
    virtual String UnitesEnChaine(double X, int32_t N) = 0;
    virtual String MinutesEnChaine(int32_t AMinutes) = 0;
    // The minutes read in the current format; 0 when the text does not read.
    virtual int32_t ChaineEnMinutes(const String& AChaine) = 0;
    virtual int32_t TryChaineEnMinutes(const String& AChaine, bool& AErreur) = 0;
    virtual String MinutesEnHeuresMinutes(int32_t AMinutes) = 0;
    virtual String DureeEnChaineDebogage(TypeDuree ADuree) = 0;
    virtual String DureeEnSequences(TypeDuree ADuree) = 0;
    virtual Ref<IErreur> TrySequencesEnDuree(const String& AChaine, TypeDuree& ADuree) = 0;
    virtual String DureeEnPlaces(TypeDuree ADuree) = 0;
    virtual Ref<IErreur> TryPlacesEnDuree(const String& AChaine, TypeDuree& ADuree) = 0;
    // Hours and minutes, or hundredths under fdcHeuresCentiemes; nothing under
    // fdcPersonnalise (an empty text; no error and the duration left as it was).
    virtual String DureeEnChaineHoraire(TypeDuree ADuree) = 0;
    virtual Ref<IErreur> TryChaineHoraireEnDuree(const String& AChaine, TypeDuree& ADuree) = 0;
    // How many B in A: exact multiples as they are, else rounded as the options say
    // (OptionNombreEntier...: down unless only "up" is given; "at least one" for 0 < A/B < 1).
    virtual int32_t NombreEntier(double A, double B, uint8_t AOptions) = 0;
    virtual double MultipleEntier(double A, double B, uint8_t AOptions) = 0;
    virtual int32_t NombreEntierDuProduit(uint32_t N, double B, double C, uint8_t AOptions) = 0;
    virtual double Produit(double A, double B) = 0;
    virtual int32_t NombreDeFois(TypeDuree ADuree, TypeDuree ALongueur) = 0;
    // X units of 1/N hour.
    virtual TypeDuree UnitesEnDuree(double X, int32_t N) = 0;
    // The duration in units of 1/N hour, clamped to 32 bits.
    virtual int32_t DureeEnNombreUnites(TypeDuree ADuree, int32_t N) = 0;
    // Twice the whole number of L in H hours (at least one L for a non-zero part of one).
    virtual int32_t DoubleNombreEntier(double H, TypeDuree L) = 0;
    virtual TypeDuree SommeDurees(const TypeTableauDurees& ADurees) = 0;
    // A new array; durations within 1e-12 (relative) of each other are equal, and equal
    // durations may come out in any order.
    virtual TypeTableauDurees TrierDurees(const TypeTableauDurees& ADurees, bool ADecroissant) = 0;
};

// Takes no lock: one thread uses it (the registry's).
class TOutilDuree : public TObjetInterfacable, public virtual IOutilDuree {
    KT_CLASSE(TOutilDuree, TObjetInterfacable)
public:
    TOutilDuree();
    ~TOutilDuree() override;

    // IOutilDureeCP
    String DureeEnChaine(TypeDuree ADuree) override;
    Ref<IErreur> TryChaineEnDuree(const String& AChaine, TypeDuree& ADuree) override;
    String DureeEnChaineAuFormat(TypeDuree ADuree, TypeFormatDureeEnChaine AFormat) override;

    // IOutilDuree
    TypeFormatDureeEnChaine GetFormat() override { return FFormat; }
    void SetFormat(TypeFormatDureeEnChaine AFormat) override { FFormat = AFormat; }
    uint32_t GetDureeSequence() override;
    void SetDureeSequence(uint32_t ADuree) override;
    void SetDureePlace(int32_t ADuree) override;
    void SetNombrePlace(int32_t ANombre) override;
    String DureeEnHeuresMinutes(TypeDuree ADuree) override;
    Ref<IErreur> TryHeuresMinutesEnDuree(const String& AChaine, TypeDuree& ADuree) override;
    String DureeEnHeuresMinutesSecondes(TypeDuree ADuree) override;
    String DureeEnHeuresCentiemes(TypeDuree ADuree) override;
    Ref<IErreur> TryHeuresCentiemesEnDuree(const String& AChaine, TypeDuree& ADuree) override;
    String DureeEnHeuresCentiemesMinimise(TypeDuree ADuree) override;
    String ProduitEnChaine(double A, double B) override;
    String UnitesEnChaine(double X, int32_t N) override;
    String MinutesEnChaine(int32_t AMinutes) override;
    int32_t ChaineEnMinutes(const String& AChaine) override;
    int32_t TryChaineEnMinutes(const String& AChaine, bool& AErreur) override;
    String MinutesEnHeuresMinutes(int32_t AMinutes) override;
    String DureeEnChaineDebogage(TypeDuree ADuree) override;
    String DureeEnSequences(TypeDuree ADuree) override;
    Ref<IErreur> TrySequencesEnDuree(const String& AChaine, TypeDuree& ADuree) override;
    String DureeEnPlaces(TypeDuree ADuree) override;
    Ref<IErreur> TryPlacesEnDuree(const String& AChaine, TypeDuree& ADuree) override;
    String DureeEnChaineHoraire(TypeDuree ADuree) override;
    Ref<IErreur> TryChaineHoraireEnDuree(const String& AChaine, TypeDuree& ADuree) override;
    int32_t NombreEntier(double A, double B, uint8_t AOptions) override;
    double MultipleEntier(double A, double B, uint8_t AOptions) override;
    int32_t NombreEntierDuProduit(uint32_t N, double B, double C, uint8_t AOptions) override;
    double Produit(double A, double B) override { return A * B; }
    int32_t NombreDeFois(TypeDuree ADuree, TypeDuree ALongueur) override;
    TypeDuree UnitesEnDuree(double X, int32_t N) override;
    int32_t DureeEnNombreUnites(TypeDuree ADuree, int32_t N) override;
    int32_t DoubleNombreEntier(double H, TypeDuree L) override;
    TypeDuree SommeDurees(const TypeTableauDurees& ADurees) override;
    TypeTableauDurees TrierDurees(const TypeTableauDurees& ADurees, bool ADecroissant) override;

private:
    TypeFormatDureeEnChaine FFormat = fdcHeuresMinutes;
    // Created on first use, owned.
    TFormateurDureeEnHeuresEtMinutes* FFormateurHeuresMinutes = nullptr;
    TFormateurDureeEnHeuresEtCentiemes* FFormateurHeuresCentiemes = nullptr;
    TFormateurDureePourDebogage* FFormateurDebogage = nullptr;
    TFormateurDureeEnHeuresEtCentiemesMinimise* FFormateurHeuresCentiemesMinimise = nullptr;
    TFormateurDureeEnHeuresEtMinutesEtSecondes* FFormateurHeuresMinutesSecondes = nullptr;
    TFormateurDureeEnSequences* FFormateurSequences = nullptr;
    TFormateurDureeEnPlaces* FFormateurPlaces = nullptr;

    TFormateurDureeEnHeuresEtMinutes& HeuresMinutes();
    TFormateurDureeEnHeuresEtCentiemes& HeuresCentiemes();
    TFormateurDureePourDebogage& Debogage();
    TFormateurDureeEnHeuresEtCentiemesMinimise& HeuresCentiemesMinimise();
    TFormateurDureeEnHeuresEtMinutesEtSecondes& HeuresMinutesSecondes();
    TFormateurDureeEnSequences& Sequences();
    TFormateurDureeEnPlaces& Places();
    // The formatter of a display format; null outside the four.
    TCustomFormateurDuree* FormateurDuFormat(TypeFormatDureeEnChaine AFormat);
    // The one of the hour-based texts; null for fdcPersonnalise and outside the four.
    TCustomFormateurDuree* FormateurHoraire();
};

namespace UtilitaireVar_Duree {

// The application object's start: a new TOutilDuree registered under the GUID of
// IOutilDuree (a GUID already registered raises "Doublons non autorisés").
Ref<IOutilDuree> RecenserOutilDuree(TDictionnaireExtensions& ADictionnaire);
// Its end: the registration removed, when there is one.
void RetirerOutilDuree(TDictionnaireExtensions& ADictionnaire);

} // namespace UtilitaireVar_Duree
