// picgen OUTDIR: draws every picture of the game under OUTDIR (see Output.h for the layout).
#include "tools/picgen/GameMenuPictures.h"
#include "tools/picgen/MapFrames.h"
#include "tools/picgen/Output.h"
#include "tools/picgen/PaperTexture.h"
#include "tools/picgen/ParticleTextures.h"
#include "tools/picgen/SpriteFrames.h"
#include "tools/picgen/TitlePictures.h"
#include "tools/picgen/UiPictures.h"

#include <cairo.h>
#include <fontconfig/fontconfig.h>

#include <cstdio>
#include <exception>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: picgen OUTDIR\n");
        return 2;
    }
    try {
        picgen::Output output(argv[1]);
        picgen::writeSpriteFrames(output);
        picgen::writeMapFrames(output);
        picgen::writePaperTexture(output);
        picgen::writeUiPictures(output);
        picgen::writeTitlePictures(output);
        picgen::writeEndMasks(output);
        picgen::writeGameMenuPictures(output);
        picgen::writeParticleTextures(output);
        std::printf("picgen: %d pictures in %s\n", output.count(), argv[1]);
        // The lettering loaded fonts through cairo and fontconfig; give their caches back.
        cairo_debug_reset_static_data();
        FcFini();
        return 0;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "picgen: %s\n", error.what());
        return 1;
    }
}
