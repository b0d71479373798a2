/*
 * Passes both colour changes straight to the wrapped road view and keeps no colour state itself.
 */
#include "input/commands/RoadViewHighlight.h"

#include "presentation/pool/RoadView.h"

namespace controls {

void RoadViewHighlight::SetHighLightColor()
{
    m_Road->SetHighLightColor();
}

void RoadViewHighlight::SetDefaultColor()
{
    m_Road->SetDefaultColor();
}

} // namespace controls
