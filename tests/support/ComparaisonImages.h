#pragma once
// Image comparison with a tolerance, for tests that check pixels: a pixel differs when one
// of its channels (alpha included) is further than Canal from the expected one; the images
// match while at most Pixels pixels differ. On a mismatch the obtained image and a map of
// the differences are written next to the test's output (images-essais/ beside the test
// executable, or KT_ESSAI_SORTIE_IMAGES), and the message names them.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

class QImage;

namespace essais {

struct TToleranceImage {
    int32_t Canal = 0;
    int64_t Pixels = 0;
};

// The folder that receives the images of failed comparisons (made on first use).
std::string DossierSortieImages();

// AObtenue against AAttendue; ANom names the files written on a mismatch.
::testing::AssertionResult ImagesSemblables(const QImage& AObtenue, const QImage& AAttendue,
                                            TToleranceImage ATolerance, const std::string& ANom);

// AObtenue against a reference PNG kept in the source tree, ARelatif being its path below
// tests/ (golden images stay small). A missing reference fails and writes the obtained
// image for a person to check and copy; with KT_ECRIRE_REFERENCES=1 it is written in place.
::testing::AssertionResult ImageCommeReference(const QImage& AObtenue, const std::string& ARelatif,
                                               TToleranceImage ATolerance);

} // namespace essais
