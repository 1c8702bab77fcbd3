// libFuzzer target: arbitrary bytes opened as a zip archive, every entry looked up by name,
// read and copied compressed into another archive. Every outcome other than an exception of
// the system (a crash, a sanitizer report, a leak, an allocation beyond the limit) is a
// fault.

#include "foundation/zip/KtZipFile.h"

#include <cstddef>
#include <cstdint>
#include <memory>

namespace {

// Counts what it is given and keeps nothing, so a claimed size never fills memory.
class TFluxPuits : public TStream {
public:
    int64_t Read(void*, int64_t) override { return 0; }
    int64_t Write(const void*, int64_t ACount) override {
        taille_ += ACount;
        return ACount;
    }
    int64_t Seek(int64_t, TSeekOrigin) override { return taille_; }

private:
    int64_t taille_ = 0;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* AOctets, size_t ATaille) {
    TBytesStream flux(TBytes(AOctets, AOctets + ATaille));
    TKtZipFile zip;
    try {
        zip.Open(&flux, zmRead);
    } catch (const Exception&) {
        return 0;
    }
    TBytesStream copie;
    TKtZipFile cible;
    cible.Open(&copie, zmWrite);
    for (int i = 0; i < zip.FileCount(); ++i) {
        try {
            (void)zip.IndexOf(zip.FileName(i));
            TFluxPuits puits;
            zip.Read(i, &puits);
        } catch (const Exception&) {
        }
        try {
            std::unique_ptr<TStream> entree(zip.RecupererFluxCompresse(i));
            cible.AjouterFluxCompresse(u"", entree.get());
        } catch (const Exception&) {
        }
    }
    try {
        cible.Close();
        TKtZipFile relu;
        relu.Open(&copie, zmRead);
    } catch (const Exception&) {
    }
    return 0;
}
