#pragma once
// The system's zip reader: an archive behind IUnZipper, with masks, a selection and
// extraction into a base directory.

#include "foundation/objects/ObjetInterfacable.h"
#include "foundation/zip/I_Zipper.h"
#include "platform/rtl/ChainesRessource.h"
#include "platform/rtl/Zip.h"

class TKtZipFile;

extern const TChaineRessource
    RS_ZipEntreeIntrouvable; // "Entrée introuvable dans le fichier zip : \"%s\""

class TKtUnZipper : public TObjetInterfacable, public virtual IUnZipper {
    KT_CLASSE(TKtUnZipper, TObjetInterfacable)
public:
    TKtUnZipper();
    ~TKtUnZipper() override;

    void OuvrirFichier(const String& ANomFichier) override;
    void OuvrirFlux(TStream* AFlux) override;
    void OuvrirFluxBis(TStream* AFlux) override;
    void Fermer() override;
    void ExtraireTout() override;
    void ExtraireMasques(const String& AMasques) override;
    void ExtraireFichier(const String& ANom) override;
    void ExtraireIndice(int AIndice) override;
    void ExtraireVersFluxParNom(const String& ANom, TStream* AFlux) override;
    void ExtraireVersFlux(int AIndice, TStream* AFlux) override;
    void ExtraireIndiceNomImpose(int AIndice, const String& ANomRelatif) override;
    TStream* RecupererFluxCompresse(int AIndice) override;
    void Selectionner(const String& AMasque, bool AMasqueUnique) override;
    void ViderSelection() override;
    int NombreFichiers() override;
    int IndiceDe(const String& ANom) override;
    String NomFichier(int AIndice) override;
    String NomFichierBis(int AIndice) override;
    bool EstSelectionne(int AIndice) override;
    bool EstOuvert() override;
    std::vector<int> IndicesSelectionnes() override;
    String GetRepertoireBase() override { return FRepertoireBase; }
    void SetRepertoireBase(const String& ARepertoire) override { FRepertoireBase = ARepertoire; }
    void SetOptions(uint8_t AOptions) override { FOptions = AOptions; }
    TOnProgressionZip GetOnProgression() override { return FOnProgression; }
    void SetOnProgression(const TOnProgressionZip& AGestionnaire) override;
    TOnProgressionZip GetOnProgression2() override { return {}; }
    void SetOnProgression2(const TOnProgressionZip&) override {}
    TOnProgressionZip GetOnProgression3() override { return {}; }
    void SetOnProgression3(const TOnProgressionZip&) override {}

    TKtZipFile* Archive() const { return FZipFile; }

private:
    int IndiceExistant(const String& ANom);

    TKtZipFile* FZipFile;
    String FRepertoireBase;
    uint8_t FOptions = 0;
    bool FFluxAppelant = false;
    std::vector<TZipHeader> FSelection;
    std::vector<int> FIndicesSelection;
    TOnProgressionZip FOnProgression;
};

namespace KtUnZipper {
// A text against a pattern of "*" and "?" (case as given).
bool CorrespondMotif(const String& ATexte, const String& AMotif);
// An entry name against one mask (drive and network prefixes dropped, case folded).
bool CorrespondMasque(const String& AMasque, const String& ANomEntree, bool ARepertoire);
// Against a list of masks separated by ";".
bool CorrespondMasques(const String& AMasques, const String& ANomEntree, bool ARepertoire);
// Percentage of an entry produced so far.
int Pourcentage(int64_t APosition, int64_t ATaille);
} // namespace KtUnZipper
