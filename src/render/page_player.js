// Pacing is the replay's rule: by time T, T x N / 10,000 bytes have arrived
// at N bps; a tune starts when its last byte arrives, the bytes after it
// wait for its end, and the count starts again there.
"use strict";
(async () => {
  const R = RECORDING;
  const canvas = document.getElementById("screen");
  const context = canvas.getContext("2d");
  const width = canvas.width, height = canvas.height;
  const image = context.createImageData(width, height);
  const pixels = new Uint32Array(image.data.buffer);
  const littleEndian = new Uint8Array(new Uint32Array([1]).buffer)[0] === 1;
  const toPixel = (r, g, b) =>
      littleEndian ? (0xff000000 | b << 16 | g << 8 | r) >>> 0 : (r << 24 | g << 16 | b << 8 | 0xff) >>> 0;
  const colours = [];
  for (let i = 0; i < 16; ++i) {
    const r = R.palette[3 * i], g = R.palette[3 * i + 1], b = R.palette[3 * i + 2];
    colours.push(toPixel(r, g, b));
  }
  const decode64 = (text) => {
    const binary = atob(text);
    const bytes = new Uint8Array(binary.length);
    for (let i = 0; i < binary.length; ++i) bytes[i] = binary.charCodeAt(i);
    return bytes;
  };
  const glyphs = decode64(R.glyphs);
  const rowBytes = (R.cellWidth + 7) >> 3;
  const glyphBytes = rowBytes * R.cellHeight;
  const cellCount = R.columns * R.rows;
  const inflate = async (bytes) => {
    const stream = new Blob([bytes]).stream().pipeThrough(new DecompressionStream("deflate"));
    return new Uint8Array(await new Response(stream).arrayBuffer());
  };

  // The records (see page_data.h): the byte that made each change, its
  // operations and where its cells lie in raw; the tunes with their tones.
  const raw = await inflate(decode64(R.data));
  const changeByte = [], changeFlags = [], changeStart = [], changeEnd = [], tunes = [];
  {
    let p = 0, byte = 0;
    const varint = () => {
      let value = 0, shift = 1;
      for (;;) {
        const b = raw[p++];
        value += (b & 0x7f) * shift;
        if (b < 0x80) return value;
        shift *= 128;
      }
    };
    while (p < raw.length) {
      byte += varint();
      const head = varint();
      const flags = head % 16, count = Math.floor(head / 16);
      if (flags & 8) {
        const duration = varint(), toneCount = varint(), tones = [];
        for (let t = 0; t < toneCount; ++t) tones.push(varint(), varint());
        tunes.push([byte, duration, tones]);
        continue;
      }
      changeByte.push(byte);
      changeFlags.push(flags);
      changeStart.push(p);
      if (flags & 2) p += 2;
      if (flags & 4) {
        for (let c = 0; c < count; ++c) {
          const e = raw[p + 4];
          p += 5 + (e & 1 ? 3 : 0) + (e & 2 ? 3 : 0);
        }
      } else {
        p += 4 * count;
      }
      changeEnd.push(p);
    }
  }

  // Times of the changes and tunes at a speed.
  let baud = R.baud, times = [], tuneStarts = [], endMs = 0;
  const pace = (speed) => {
    baud = speed;
    let baseMs = 0, baseBytes = 0, lastMs = 0;
    const arrival = (i) => (speed === 0 || i < baseBytes) ? baseMs
        : baseMs + Math.floor(((i + 1 - baseBytes) * 10000 + speed - 1) / speed);
    times = new Array(changeByte.length);
    tuneStarts = new Array(tunes.length);
    let c = 0;
    for (let t = 0; t <= tunes.length; ++t) {
      const limit = t < tunes.length ? tunes[t][0] : Infinity;
      for (; c < changeByte.length && changeByte[c] <= limit; ++c) {
        times[c] = arrival(changeByte[c]);
        lastMs = Math.max(lastMs, times[c]);
      }
      if (t === tunes.length) break;
      const start = arrival(limit);
      lastMs = Math.max(lastMs, start);
      tuneStarts[t] = start;
      baseMs = Math.max(baseMs, start + tunes[t][1]);
      baseBytes = limit + 1;
    }
    endMs = Math.max(baseMs, lastMs, R.totalBytes > 0 ? arrival(R.totalBytes - 1) : 0);
  };

  // Tones as [start, end, hz], in time order.
  const toneSchedule = () => {
    const tones = [];
    tunes.forEach((tune, t) => {
      const events = tune[2];
      for (let e = 0; e + 1 < events.length; e += 2) {
        const hz = events[e + 1];
        if (hz === 0) continue;
        const end = e + 2 < events.length ? events[e + 2] : tune[1];
        tones.push([tuneStarts[t] + events[e], tuneStarts[t] + end, hz]);
      }
    });
    return tones;
  };

  // The page of cells and the picture of it.
  const page = new Uint8Array(cellCount * 2);
  // Exact colours as pixels, 0 where the attribute's colour stands.
  const exactFg = new Uint32Array(cellCount), exactBg = new Uint32Array(cellCount);
  const dirty = new Uint8Array(cellCount);
  let dirtyList = [];
  const touch = (i) => { if (!dirty[i]) { dirty[i] = 1; dirtyList.push(i); } };
  const blankPage = () => {
    for (let i = 0; i < cellCount; ++i) { page[2 * i] = 32; page[2 * i + 1] = 7; exactFg[i] = exactBg[i] = 0; touch(i); }
  };
  let blinkVisible = true, blinkFrozen = false;
  const paintCell = (i) => {
    const character = page[2 * i], attribute = page[2 * i + 1];
    let fg = attribute & 15;
    const bg = R.ice ? (attribute >> 4) & 15 : (attribute >> 4) & 7;
    if (!R.ice && (attribute & 0x80) && !blinkVisible) fg = bg;
    const x0 = (i % R.columns) * R.cellWidth, y0 = Math.floor(i / R.columns) * R.cellHeight;
    const off = exactBg[i] || colours[bg];
    const on = fg === bg && !blinkVisible && (attribute & 0x80) && !R.ice ? off : exactFg[i] || colours[fg];
    // A font of 512 glyphs: the bright bit picks the upper half.
    const g = (character + (R.glyphCount === 512 && (attribute & 8) ? 256 : 0)) * glyphBytes;
    for (let y = 0; y < R.cellHeight; ++y) {
      const row = g + y * rowBytes;
      let at = (y0 + y) * width + x0;
      for (let x = 0; x < R.cellWidth; ++x) pixels[at++] = glyphs[row + (x >> 3)] & (0x80 >> (x & 7)) ? on : off;
    }
  };
  const present = () => {
    if (dirtyList.length === 0) return;
    for (const i of dirtyList) { paintCell(i); dirty[i] = 0; }
    dirtyList = [];
    context.putImageData(image, 0, 0);
  };

  let applied = 0;
  const showAt = (ms) => {
    let lo = 0, hi = times.length;
    while (lo < hi) { const mid = (lo + hi) >> 1; if (times[mid] <= ms) lo = mid + 1; else hi = mid; }
    if (lo < applied) { blankPage(); applied = 0; }
    for (; applied < lo; ++applied) {
      const flags = changeFlags[applied];
      let p = changeStart[applied];
      if (flags & 2) {
        for (let i = 0; i < cellCount; ++i) {
          page[2 * i] = raw[p]; page[2 * i + 1] = raw[p + 1]; exactFg[i] = exactBg[i] = 0; touch(i);
        }
        p += 2;
      }
      if (flags & 1) {
        const kept = cellCount - R.columns;
        page.copyWithin(0, 2 * R.columns);
        exactFg.copyWithin(0, R.columns);
        exactBg.copyWithin(0, R.columns);
        for (let i = kept; i < cellCount; ++i) { page[2 * i] = 32; page[2 * i + 1] = 7; exactFg[i] = exactBg[i] = 0; }
        for (let i = 0; i < cellCount; ++i) touch(i);
      }
      while (p < changeEnd[applied]) {
        const i = raw[p] | raw[p + 1] << 8;
        page[2 * i] = raw[p + 2];
        page[2 * i + 1] = raw[p + 3];
        exactFg[i] = exactBg[i] = 0;
        p += 4;
        if (flags & 4) {
          const e = raw[p++];
          if (e & 1) { exactFg[i] = toPixel(raw[p], raw[p + 1], raw[p + 2]); p += 3; }
          if (e & 2) { exactBg[i] = toPixel(raw[p], raw[p + 1], raw[p + 2]); p += 3; }
        }
        touch(i);
      }
    }
  };
  const setBlink = (visible) => {
    if (visible === blinkVisible || R.ice) return;
    blinkVisible = visible;
    for (let i = 0; i < cellCount; ++i) if (page[2 * i + 1] & 0x80) touch(i);
  };

  // The clock, the controls and the sound.
  const playButton = document.getElementById("play");
  const speed = document.getElementById("speed");
  const seek = document.getElementById("seek");
  const timeText = document.getElementById("time");
  document.getElementById("heading").textContent = R.title;
  let playing = false, startWall = 0, startPosition = 0, position = 0;
  // Until Play or a seek, the final picture stands as the page's poster.
  let poster = location.hash === "";
  let audio = null, oscillators = [];
  const now = () => performance.now();
  const clock = (ms) => {
    const s = Math.floor(ms / 1000);
    return Math.floor(s / 60) + ":" + String(s % 60).padStart(2, "0");
  };
  const silence = () => {
    for (const o of oscillators) { try { o.stop(); } catch (e) {} o.disconnect(); }
    oscillators = [];
  };
  const sound = () => {
    silence();
    if (!audio) return;
    const gain = audio.createGain();
    gain.gain.value = 0.08;
    gain.connect(audio.destination);
    const base = audio.currentTime + 0.05;
    for (const [start, end, hz] of toneSchedule()) {
      if (end <= position) continue;
      const o = audio.createOscillator();
      o.type = "square";
      o.frequency.value = hz;
      o.connect(gain);
      o.start(base + Math.max(0, start - position) / 1000);
      o.stop(base + (end - position) / 1000);
      oscillators.push(o);
    }
  };
  const update = () => {
    showAt(poster ? endMs : position);
    present();
    seek.max = String(endMs);
    seek.value = String(Math.round(position));
    timeText.textContent = clock(position) + " / " + clock(endMs);
    playButton.textContent = playing ? "Pause" : "Play";
  };
  const pause = () => {
    if (!playing) return;
    position = Math.min(endMs, startPosition + now() - startWall);
    playing = false;
    silence();
  };
  const play = () => {
    if (playing) return;
    poster = false;
    if (position >= endMs) position = 0;
    if (!audio && (window.AudioContext || window.webkitAudioContext)) {
      audio = new (window.AudioContext || window.webkitAudioContext)();
    }
    if (audio && audio.state === "suspended") audio.resume();
    playing = true;
    startWall = now();
    startPosition = position;
    sound();
  };
  const seekTo = (ms) => {
    poster = false;
    const wasPlaying = playing;
    pause();
    position = Math.max(0, Math.min(endMs, ms));
    if (wasPlaying) play();
    update();
  };
  const setSpeed = (value) => {
    if (poster) { pace(value); update(); return; }
    const wasPlaying = playing;
    pause();
    showAt(position);
    const done = applied;
    pace(value);
    position = done > 0 ? times[done - 1] : 0;
    if (wasPlaying) play();
    update();
  };
  const frame = () => {
    if (playing) {
      position = startPosition + now() - startWall;
      if (position >= endMs) { position = endMs; playing = false; silence(); }
    }
    if (!blinkFrozen) setBlink(Math.floor(now() / R.blinkHalfMs) % 2 === 0);
    update();
    requestAnimationFrame(frame);
  };

  for (const s of R.speeds) {
    const option = document.createElement("option");
    option.value = String(s);
    option.textContent = s === 0 ? "unpaced" : s + " bps";
    if (s === R.baud) option.selected = true;
    speed.appendChild(option);
  }
  playButton.addEventListener("click", () => { playing ? pause() : play(); update(); });
  speed.addEventListener("change", () => setSpeed(Number(speed.value)));
  seek.addEventListener("input", () => seekTo(Number(seek.value)));
  document.addEventListener("keydown", (event) => {
    if (event.target === speed) return;
    if (event.key === " ") { playing ? pause() : play(); update(); event.preventDefault(); }
    else if (event.key === "Home") seekTo(0);
    else if (event.key === "End") seekTo(endMs);
  });

  pace(R.baud);
  blankPage();
  if (location.hash === "#end") {
    blinkFrozen = true;
    position = endMs;
  } else if (location.hash === "#speaker-log") {
    const lines = [];
    for (const [start, end, hz] of toneSchedule()) lines.push(start + " on " + hz, end + " off");
    document.getElementById("speaker-log").textContent = lines.map((l) => l + "\n").join("");
  }
  update();
  requestAnimationFrame(frame);
})();
