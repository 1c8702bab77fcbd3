#pragma once
// The image list: pictures of one size kept with their transparency, drawn onto our canvas.
// A picture wider than the list's width is cut into several, as the system's list does.

#include "platform/vcl/Composants.h"
#include "platform/vcl/Couleurs.h"

#include <cstdint>
#include <memory>

class TBitmap;
class TCanvas;

enum TColorDepth : uint8_t {
    cdDefault,
    cdDeviceDependent,
    cd4Bit,
    cd8Bit,
    cd16Bit,
    cd24Bit,
    cd32Bit
};
KT_INFOS_ENUMERATION(TColorDepth, cdDefault, cdDeviceDependent, cd4Bit, cd8Bit, cd16Bit, cd24Bit,
                     cd32Bit)

class TCustomImageList : public TComponent {
    KT_CLASSE(TCustomImageList, TComponent)
public:
    // 16 x 16, masked, 32-bit pictures.
    explicit TCustomImageList(TComponent* AOwner);
    TCustomImageList(TComponent* AOwner, int32_t AWidth, int32_t AHeight);
    ~TCustomImageList() override;

    int32_t Width() const { return FWidth; }
    int32_t Height() const { return FHeight; }
    // A new size empties the list (at least 1 x 1).
    void SetWidth(int32_t AValue) { SetSize(AValue, FHeight); }
    void SetHeight(int32_t AValue) { SetSize(FWidth, AValue); }
    void SetSize(int32_t AWidth, int32_t AHeight);
    TColorDepth ColorDepth() const { return FColorDepth; }
    void SetColorDepth(TColorDepth AValue) { FColorDepth = AValue; }
    bool Masked = true;
    TColor BkColor = clNone;

    int32_t Count() const;
    // The index of the first picture added; -1 without a picture. Where AMask's pixel is
    // white, the picture is transparent.
    int32_t Add(TBitmap* AImage, TBitmap* AMask);
    // The pixels of AMaskColor become transparent (clNone: none, clDefault: the picture's
    // bottom-left pixel's colour).
    int32_t AddMasked(TBitmap* AImage, TColor AMaskColor);
    // Copies the pictures of another list at the end; the indexes of the first.
    int32_t AddImages(const TCustomImageList* AValue);
    // EListError "Indice de liste hors limites (%d)" outside 0 .. Count - 1.
    void Delete(int32_t AIndex);
    void Clear();
    // Draws picture AIndex with its transparency at (X, Y); greyed when not AEnabled.
    // Nothing outside 0 .. Count - 1.
    void Draw(TCanvas* ACanvas, int32_t X, int32_t Y, int32_t AIndex, bool AEnabled = true);
    // Picture AIndex into ABitmap (32-bit with alpha, the list's size); false outside.
    bool GetBitmap(int32_t AIndex, TBitmap* ABitmap) const;
    // Another list: its size, settings and pictures.
    void Assign(TPersistent* ASource) override;

    TNotifyEvent OnChange;

protected:
    virtual void Change();

private:
    struct TEtat;
    int32_t Ajouter(const TBitmap* AImage, const TBitmap* AMasque, TColor ACouleurMasque);

    std::unique_ptr<TEtat> FEtat;
    int32_t FWidth = 16;
    int32_t FHeight = 16;
    TColorDepth FColorDepth = cd32Bit;
};

class TImageList : public TCustomImageList {
    KT_CLASSE(TImageList, TCustomImageList)
public:
    using TCustomImageList::TCustomImageList;
};
