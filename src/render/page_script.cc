#include "render/page_script.h"

namespace ansireel {

// The canvas sits at the page's top left corner, so that a screenshot of
// the canvas's size holds it alone.
const char* const kPageStyle = R"css(html, body { margin: 0; padding: 0; background: #000; color: #aaa; }
body { font: 14px monospace; }
#screen { display: block; image-rendering: pixelated; image-rendering: crisp-edges; }
#controls { display: flex; gap: 0.8em; align-items: center; padding: 0.5em; }
#controls button, #controls select { font: inherit; }
#seek { flex: 1; }
#heading { padding: 0 0.5em; font-size: 14px; font-weight: normal; color: #fff; }
#speaker-log { display: none; }
)css";

const char* const kPageControls = R"html(<div id="controls">
<button id="play" type="button">Play</button>
<select id="speed" title="modem speed"></select>
<input id="seek" type="range" min="0" max="0" step="1" value="0" title="seek">
<span id="time">0:00 / 0:00</span>
</div>
<h1 id="heading"></h1>
<pre id="speaker-log"></pre>
)html";

}  // namespace ansireel
