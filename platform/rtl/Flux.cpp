#include "platform/rtl/Flux.h"

#include "platform/rtl/CopieMemoire.h"

#include <algorithm>
#include <cstring>
#include <limits>

KT_DEFINIR_CLASSE(EStreamError, Exception)
KT_DEFINIR_CLASSE(EFilerError, EStreamError)
KT_DEFINIR_CLASSE(EReadError, EFilerError)
KT_DEFINIR_CLASSE(EWriteError, EFilerError)
KT_DEFINIR_CLASSE(TStream, TObject)
KT_DEFINIR_CLASSE(TMemoryStream, TStream)
KT_DEFINIR_CLASSE(TBytesStream, TMemoryStream)

namespace plateforme {
KT_CHAINE_RESSOURCE(RS_ErreurLectureFlux, u"Erreur de lecture du flux");
KT_CHAINE_RESSOURCE(RS_ErreurEcritureFlux, u"Erreur d'écriture dans le flux");
} // namespace plateforme

namespace {
constexpr size_t KCapaciteInitiale = 256;
constexpr size_t KMargeGrandeEcriture = 64;
constexpr size_t KRemplissageReserveMax = 2048;
} // namespace

// --- TStream ----------------------------------------------------------------------------

int64_t TStream::Size() {
    const int64_t position = Seek(0, soCurrent);
    const int64_t taille = Seek(0, soEnd);
    Seek(position, soBeginning);
    return taille;
}

void TStream::SetSize(int64_t) {}

void TStream::ReadBuffer(void* ABuffer, int64_t ACount) {
    if (ACount < 0 || (ACount != 0 && Read(ABuffer, ACount) != ACount))
        throw EReadError(plateforme::RS_ErreurLectureFlux);
}

void TStream::WriteBuffer(const void* ABuffer, int64_t ACount) {
    if (ACount < 0 || (ACount != 0 && Write(ABuffer, ACount) != ACount))
        throw EWriteError(plateforme::RS_ErreurEcritureFlux);
}

int64_t TStream::CopyFrom(TStream* ASource, int64_t ACount) {
    constexpr int64_t kBloc = 1048576;
    if (ACount == 0) {
        ASource->SetPosition(0);
        ACount = ASource->Size();
    }
    std::vector<uint8_t> tampon(static_cast<size_t>(std::min(ACount, kBloc)));
    int64_t copie = 0;
    while (copie < ACount) {
        const int64_t n = std::min(kBloc, ACount - copie);
        ASource->ReadBuffer(tampon.data(), n);
        WriteBuffer(tampon.data(), n);
        copie += n;
    }
    return copie;
}

// --- TMemoryStream ----------------------------------------------------------------------

int64_t TMemoryStream::Read(void* ABuffer, int64_t ACount) {
    if (ACount <= 0 || position_ >= taille_) return 0;
    const size_t n = std::min(static_cast<size_t>(ACount), taille_ - position_);
    plateforme::CopierMemoire(ABuffer, donnees_.data() + position_, n);
    position_ += n;
    return static_cast<int64_t>(n);
}

int64_t TMemoryStream::Write(const void* ABuffer, int64_t ACount) {
    if (ACount <= 0) return 0;
    const size_t n = static_cast<size_t>(ACount);
    // A large write past the buffer's end goes on behind it: the room it takes is not
    // zero-filled first only to be written over.
    if (n >= KEcritureSansRemplissage && position_ <= donnees_.size() &&
        n > donnees_.size() - position_) {
        const auto* octets = static_cast<const uint8_t*>(ABuffer);
        const size_t dedans = donnees_.size() - position_;
        if (dedans != 0) plateforme::CopierMemoire(donnees_.data() + position_, octets, dedans);
        // A little room behind the block, so that a short trailer (a length, a cipher's
        // padding) does not move it again; still doubling for a run of large writes.
        const size_t fin = donnees_.size() + (n - dedans);
        if (fin > donnees_.capacity())
            donnees_.reserve(std::max(fin + KMargeGrandeEcriture, 2 * donnees_.size()));
        plateforme::AjouterOctets(donnees_, octets + dedans, n - dedans);
        Valider(n);
        return ACount;
    }
    plateforme::CopierMemoire(Reserver(n), ABuffer, n);
    Valider(n);
    return ACount;
}

int64_t TMemoryStream::Seek(int64_t AOffset, TSeekOrigin AOrigin) {
    int64_t base = 0;
    switch (AOrigin) {
    case soBeginning:
        base = 0;
        break;
    case soCurrent:
        base = static_cast<int64_t>(position_);
        break;
    case soEnd:
        base = static_cast<int64_t>(taille_);
        break;
    }
    const int64_t position = base + AOffset;
    if (position >= 0) position_ = static_cast<size_t>(position);
    return static_cast<int64_t>(position_);
}

void TMemoryStream::SetSize(int64_t ATaille) {
    const size_t taille = static_cast<size_t>(std::max<int64_t>(0, ATaille));
    if (taille > donnees_.size()) FixerCapacite(taille);
    if (taille > taille_) std::memset(donnees_.data() + taille_, 0, taille - taille_);
    taille_ = taille;
    position_ = std::min(position_, taille_);
}

void TMemoryStream::AjusterCapacite(int64_t ATailleMinimale) {
    if (ATailleMinimale > 0 && static_cast<size_t>(ATailleMinimale) > donnees_.size())
        FixerCapacite(static_cast<size_t>(ATailleMinimale));
}

void TMemoryStream::FixerCapacite(size_t ACapacite) {
    donnees_.resize(ACapacite);
}

void TMemoryStream::Agrandir(size_t AFin) {
    // By a quarter at least, so that many small writes stay amortised; the first time to a
    // size that holds a small message whole (a call's parameters), so that a header written
    // before the room reserved for a value does not make a second buffer.
    const size_t minimum =
        donnees_.empty() ? KCapaciteInitiale : donnees_.size() + donnees_.size() / 4 + 64;
    size_t capacite = std::max(AFin, minimum);
    // Room the vector already holds (a buffer reserved for a message) is taken whole when it
    // is small: one growth, where a few short writes would each zero-fill a little.
    if (donnees_.capacity() > capacite &&
        donnees_.capacity() - donnees_.size() <= KRemplissageReserveMax)
        capacite = donnees_.capacity();
    FixerCapacite(capacite);
}

void TMemoryStream::RefuserLecture() {
    throw EReadError(plateforme::RS_ErreurLectureFlux);
}

void TMemoryStream::Clear() {
    donnees_.clear();
    donnees_.shrink_to_fit();
    taille_ = position_ = 0;
}

// --- TBytesStream -----------------------------------------------------------------------

TBytesStream::TBytesStream(const TBytes& AOctets) {
    donnees_ = AOctets;
    taille_ = AOctets.size();
}

TBytesStream::TBytesStream(TBytes&& AOctets) {
    donnees_ = std::move(AOctets);
    taille_ = donnees_.size();
}

TBytes TBytesStream::Bytes() const {
    return TBytes(donnees_.begin(), donnees_.begin() + static_cast<std::ptrdiff_t>(taille_));
}

void TBytesStream::Remplacer(TBytes&& AOctets) {
    donnees_ = std::move(AOctets);
    taille_ = position_ = donnees_.size();
}

TBytes TBytesStream::ExtraireOctets() {
    donnees_.resize(taille_);
    TBytes octets = std::move(donnees_);
    donnees_.clear();
    taille_ = 0;
    position_ = 0;
    return octets;
}
