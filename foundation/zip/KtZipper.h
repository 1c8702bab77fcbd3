/*
 * Exposes an archive through IZipper so that callers can open, fill, query and close it without
 * knowing the concrete zip class. The object creates its TKtZipFile in the constructor, passes the
 * calls on to it and deletes it in the destructor.
 */
#pragma once
// The system's zip writer: an archive behind IZipper.

#include "foundation/objects/ObjetInterfacable.h"
#include "foundation/zip/I_Zipper.h"

// Declared only, since this header holds just a pointer; the .cpp includes the full class.
class TKtZipFile;

class TKtZipper : public TObjetInterfacable, public virtual IZipper {
    KT_CLASSE(TKtZipper, TObjetInterfacable)
public:
    TKtZipper();
    ~TKtZipper() override;

    void OuvrirFichier(const String& ANomFichier) override;
    void OuvrirFlux(TStream* AFlux) override;
    void OuvrirFluxBis(TStream* AFlux) override;
    void Fermer() override;
    void AjouterOctets(const String& ANomArchive, const TBytes& AOctets) override;
    void AjouterFlux(const String& ANomArchive, TStream* AFlux) override;
    void AjouterFichier(const String& ANomFichier, const String& ANomArchive) override;
    void PreAllouer(int64_t ATaille) override;
    void AjouterFluxCompresse(const String& ANom, TStream* AFlux) override;
    void Reserve10() override {}
    TStream* RecupererFluxCompresse(int AIndice) override;
    int64_t Taille() override;
    int NombreFichiers() override;
    int IndiceDe(const String& ANom) override;
    uint32_t Crc32(int AIndice) override;
    uint32_t PositionEnTete(int AIndice) override;
    bool Reserve17() override { return true; }
    bool EstOuvert() override;
    void ChangerDateDerniereModification(int AIndice, uint32_t ADate) override;
    void ChangerExternalAttributes(int AIndice, uint32_t AValeur) override;
    void Reserve21() override {}

    // The pointer stays owned by this object: it must not be deleted, nor used once this object is
    // gone.
    TKtZipFile* Archive() const { return FZipFile; }

private:
    TKtZipFile* FZipFile;
};
