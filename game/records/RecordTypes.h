#pragma once
// Every root type of the game's stored streams (each table class, each record file's root, the tutorial's
// progress), registered with the MS-NRBF layer so that tools can decode any of them by its class name.

namespace Tarvel {

// Registers each root type once; later calls do nothing.
void RegisterRecordTypes();

}  // namespace Tarvel
