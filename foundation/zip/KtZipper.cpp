/*
 * Forwards the archive operations to one TKtZipFile that lives as long as this object. An open
 * call comes first, then entries are added or queried by index, and Fermer ends the session.
 * Contents are deflated on the way in, except entries that arrive already in the compressed-entry
 * format.
 */
#include "foundation/zip/KtZipper.h"

#include "foundation/zip/KtZipFile.h"
#include "platform/system/InfosFichier.h"

KT_DEFINIR_CLASSE(TKtZipper, TObjetInterfacable, IZipper)

TKtZipper::TKtZipper() : TObjetInterfacable(true), FZipFile(new TKtZipFile) {}

TKtZipper::~TKtZipper() {
    delete FZipFile;
}

void TKtZipper::OuvrirFichier(const String& ANomFichier) {
    // An existing file is opened for reading and writing, so its entries stay and new ones join
    // them; a missing one is created by the write mode.
    FZipFile->Open(ANomFichier, plateforme::EntreeExiste(ANomFichier) ? zmReadWrite : zmWrite);
}

void TKtZipper::OuvrirFlux(TStream* AFlux) {
    FZipFile->Open(AFlux, zmWrite);
}

void TKtZipper::OuvrirFluxBis(TStream* AFlux) {
    OuvrirFlux(AFlux);
}

void TKtZipper::Fermer() {
    FZipFile->Close();
}

void TKtZipper::AjouterOctets(const String& ANomArchive, const TBytes& AOctets) {
    FZipFile->Add(AOctets, ANomArchive, zcDeflate);
}

void TKtZipper::AjouterFlux(const String& ANomArchive, TStream* AFlux) {
    FZipFile->Add(AFlux, ANomArchive, zcDeflate);
}

void TKtZipper::AjouterFichier(const String& ANomFichier, const String& ANomArchive) {
    FZipFile->Add(ANomFichier, ANomArchive, zcDeflate);
}

void TKtZipper::PreAllouer(int64_t ATaille) {
    FZipFile->GererPreAllocation(ATaille);
}

void TKtZipper::AjouterFluxCompresse(const String& ANom, TStream* AFlux) {
    FZipFile->AjouterFluxCompresse(ANom, AFlux);
}

// The caller owns the returned stream; AjouterFluxCompresse accepts its format on another archive.
TStream* TKtZipper::RecupererFluxCompresse(int AIndice) {
    return FZipFile->RecupererFluxCompresse(AIndice);
}

// Counts up to the end of the entries' data, so the central directory is left out.
int64_t TKtZipper::Taille() {
    return FZipFile->Size();
}

int TKtZipper::NombreFichiers() {
    return FZipFile->FileCount();
}

int TKtZipper::IndiceDe(const String& ANom) {
    return FZipFile->IndexOf(ANom);
}

uint32_t TKtZipper::Crc32(int AIndice) {
    return FZipFile->FileInfo(AIndice).CRC32;
}

uint32_t TKtZipper::PositionEnTete(int AIndice) {
    return FZipFile->FileInfo(AIndice).LocalHeaderOffset;
}

bool TKtZipper::EstOuvert() {
    return FZipFile->Mode() != zmClosed;
}

void TKtZipper::ChangerDateDerniereModification(int AIndice, uint32_t ADate) {
    FZipFile->ChangerDateDerniereModification(AIndice, ADate);
}

void TKtZipper::ChangerExternalAttributes(int AIndice, uint32_t AValeur) {
    FZipFile->ChangerExternalAttributes(AIndice, AValeur);
}
