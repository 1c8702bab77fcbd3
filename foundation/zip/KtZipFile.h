#pragma once
// The system's zip archive: a hashed name index over the run time's archive, closing
// without rewriting an untouched archive, in-place changes of an entry's date and
// attributes, and the copy of an entry's compressed data between archives.

#include "platform/rtl/Zip.h"

#include <array>
#include <cstdint>

class TKtZipFile : public TZipFile {
    KT_CLASSE(TKtZipFile, TZipFile)
public:
    static constexpr int kNombreSeaux = 1021;

    TKtZipFile();
    ~TKtZipFile() override;

    int IndexOf(const String& AFileName) override;
    // The end of the entries' data (where the central directory goes).
    int64_t Size() const { return FEndFileData; }
    bool IsDirty() const { return FIsDirty; }
    void ChangerDateDerniereModification(int AIndex, uint32_t ADerniereModification);
    void ChangerExternalAttributes(int AIndex, uint32_t AValeur);
    // A new memory stream, owned by the caller, holding the entry in the compressed-entry
    // format (header fields, then the compressed data).
    TStream* RecupererFluxCompresse(int AIndex);
    // Appends an entry given in the compressed-entry format, under a new name when given.
    void AjouterFluxCompresse(const String& ANomFichier, TStream* AStream);
    static bool TesterExtraFields(const TZipHeader& AHeader);
    void GererPreAllocation(int64_t ATailleMajoreeProchainementAjoutee);

    // The bucket of a name (case and "\" against "/" folded).
    static int Seau(const String& ANom);

protected:
    void ClearFiles() override;
    void SetFileHeader(int AIndex, const TZipHeader& AHeader, bool AChange) override;
    bool ContainsFile(const String& AFileName) override;
    void BeforeClose() override;

private:
    void Indexer(int AIndex);

    std::array<int32_t, kNombreSeaux> FHashTable;
    bool FIsDirty = false;
};
