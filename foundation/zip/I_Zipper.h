/*
 * Declares the contracts through which callers write and read zip archives without seeing the
 * classes behind them. An archive is first opened on a file or on a stream, and its entries are
 * then addressed by index or by name. The writer takes bytes, streams, files or entries that are
 * already compressed; the reader extracts to disk or to a stream and can keep a selection of
 * entries. The order of the virtual methods is part of each contract, so inserting or moving one
 * shifts the slots after it.
 */
#pragma once
// The system's zip writer and reader, behind interfaces (slot order as declared).

#include "platform/rtl/Chaines.h"
#include "platform/rtl/Interfaces.h"

#include <cstdint>
#include <functional>
#include <vector>

// Only pointers to these two classes appear below, so forward declarations are enough.
class TObject;
class TStream;
using TBytes = std::vector<uint8_t>;

// (the archive, percentage of the entry being extracted).
using TOnProgressionZip = std::function<void(TObject* AArchive, int APourcentage)>;

// Options of the unzipper.
constexpr uint8_t kZipOptionRepertoires = 0x01;  // masks extract directory entries too
constexpr uint8_t kZipOptionSousDossiers = 0x02; // extraction recreates sub-directories

class IZipper : public virtual IInterface {
    KT_INTERFACE(IZipper, "{BA95AF3F-7D94-4025-A271-4D36E9081E2E}")
public:
    virtual void OuvrirFichier(const String& ANomFichier) = 0;
    virtual void OuvrirFlux(TStream* AFlux) = 0;
    virtual void OuvrirFluxBis(TStream* AFlux) = 0;
    virtual void Fermer() = 0;
    virtual void AjouterOctets(const String& ANomArchive, const TBytes& AOctets) = 0;
    virtual void AjouterFlux(const String& ANomArchive, TStream* AFlux) = 0;
    virtual void AjouterFichier(const String& ANomFichier, const String& ANomArchive) = 0;
    virtual void PreAllouer(int64_t ATaille) = 0;
    virtual void AjouterFluxCompresse(const String& ANom, TStream* AFlux) = 0;
    virtual void Reserve10() = 0;
    // A new stream owned by the caller.
    virtual TStream* RecupererFluxCompresse(int AIndice) = 0;
    virtual int64_t Taille() = 0;
    virtual int NombreFichiers() = 0;
    virtual int IndiceDe(const String& ANom) = 0;
    virtual uint32_t Crc32(int AIndice) = 0;
    virtual uint32_t PositionEnTete(int AIndice) = 0;
    virtual bool Reserve17() = 0;
    virtual bool EstOuvert() = 0;
    virtual void ChangerDateDerniereModification(int AIndice, uint32_t ADate) = 0;
    virtual void ChangerExternalAttributes(int AIndice, uint32_t AValeur) = 0;
    virtual void Reserve21() = 0;

protected:
    // Protected, so code that holds only an IZipper pointer cannot delete the object through it.
    ~IZipper() = default;
};

class IUnZipper : public virtual IInterface {
    KT_INTERFACE(IUnZipper, "{EE55BE8A-5E21-4504-A39C-CDE5B2E7267E}")
public:
    virtual void OuvrirFichier(const String& ANomFichier) = 0;
    virtual void OuvrirFlux(TStream* AFlux) = 0;
    virtual void OuvrirFluxBis(TStream* AFlux) = 0;
    virtual void Fermer() = 0;
    virtual void ExtraireTout() = 0;
    // Masks are separated by ";" and one match is enough for an entry to be extracted.
    virtual void ExtraireMasques(const String& AMasques) = 0;
    virtual void ExtraireFichier(const String& ANom) = 0;
    virtual void ExtraireIndice(int AIndice) = 0;
    virtual void ExtraireVersFluxParNom(const String& ANom, TStream* AFlux) = 0;
    virtual void ExtraireVersFlux(int AIndice, TStream* AFlux) = 0;
    virtual void ExtraireIndiceNomImpose(int AIndice, const String& ANomRelatif) = 0;
    // A new stream owned by the caller.
    virtual TStream* RecupererFluxCompresse(int AIndice) = 0;
    // Adds the matching entries to the selection already made. With AMasqueUnique the text is one
    // mask, so a ";" in it is an ordinary character and not a separator.
    virtual void Selectionner(const String& AMasque, bool AMasqueUnique) = 0;
    virtual void ViderSelection() = 0;
    virtual int NombreFichiers() = 0;
    virtual int IndiceDe(const String& ANom) = 0;
    virtual String NomFichier(int AIndice) = 0;
    virtual String NomFichierBis(int AIndice) = 0;
    virtual bool EstSelectionne(int AIndice) = 0;
    virtual bool EstOuvert() = 0;
    virtual std::vector<int> IndicesSelectionnes() = 0;
    virtual String GetRepertoireBase() = 0;
    virtual void SetRepertoireBase(const String& ARepertoire) = 0;
    // Replaces the whole set of options: to have both, pass 0x01 | 0x02, that is 0x03.
    virtual void SetOptions(uint8_t AOptions) = 0;
    virtual TOnProgressionZip GetOnProgression() = 0;
    virtual void SetOnProgression(const TOnProgressionZip& AGestionnaire) = 0;
    virtual TOnProgressionZip GetOnProgression2() = 0;
    virtual void SetOnProgression2(const TOnProgressionZip& AGestionnaire) = 0;
    virtual TOnProgressionZip GetOnProgression3() = 0;
    virtual void SetOnProgression3(const TOnProgressionZip& AGestionnaire) = 0;

protected:
    ~IUnZipper() = default;
};
