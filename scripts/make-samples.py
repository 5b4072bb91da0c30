#!/usr/bin/env python3
"""Makes the sample pictures of the program folder: clip art (PNG) in samples/Clips and
backgrounds to colour in (24-bit BMP) in samples/Bmps/<page>/. Each picture is a small SVG
drawing written here, rendered with rsvg-convert; backgrounds are converted to BMP with
ImageMagick. Run from anywhere; the output is committed, so the program needs neither tool."""
import os
import subprocess
import tempfile

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "samples")
INK = 'stroke="#1f1f2e" stroke-width="4" stroke-linejoin="round" stroke-linecap="round"'

CLIPS = {
    "sun": f'''<circle cx="64" cy="64" r="26" fill="#ffd60a" {INK}/>
      <g {INK}><path d="M64 8v18M64 102v18M8 64h18M102 64h18M24 24l13 13M91 91l13 13M104 24l-13 13M37 91l-13 13"/></g>
      <circle cx="55" cy="58" r="3.5" fill="#1f1f2e"/><circle cx="73" cy="58" r="3.5" fill="#1f1f2e"/>
      <path d="M53 71q11 10 22 0" fill="none" {INK}/>''',
    "house": f'''<path d="M20 60L64 20L108 60Z" fill="#e63946" {INK}/>
      <rect x="30" y="60" width="68" height="52" fill="#f1c27d" {INK}/>
      <rect x="56" y="80" width="18" height="32" fill="#8d5524" {INK}/>
      <rect x="36" y="70" width="14" height="14" fill="#a8dadc" {INK}/>''',
    "tree": f'''<rect x="56" y="76" width="16" height="40" fill="#8d5524" {INK}/>
      <circle cx="64" cy="52" r="36" fill="#2a9d8f" {INK}/>
      <circle cx="50" cy="44" r="5" fill="#e63946"/><circle cx="78" cy="58" r="5" fill="#e63946"/>
      <circle cx="62" cy="68" r="5" fill="#e63946"/>''',
    "fish": f'''<path d="M96 64L122 42L122 86Z" fill="#fb8500" {INK}/>
      <ellipse cx="62" cy="64" rx="42" ry="28" fill="#ffb703" {INK}/>
      <circle cx="40" cy="58" r="5" fill="#1f1f2e"/><path d="M58 44q10 20 0 40" fill="none" {INK}/>''',
    "flower": f'''<g fill="#ff8fab" {INK}><circle cx="64" cy="34" r="17"/><circle cx="92" cy="56" r="17"/>
      <circle cx="82" cy="88" r="17"/><circle cx="46" cy="88" r="17"/><circle cx="36" cy="56" r="17"/></g>
      <circle cx="64" cy="64" r="15" fill="#ffd60a" {INK}/>''',
    "car": f'''<path d="M14 84V66q0-8 8-8h14l14-20h34l16 20h10q8 0 8 8v18Z" fill="#3a86ff" {INK}/>
      <path d="M54 44h26l10 14H46Z" fill="#a8dadc" {INK}/>
      <circle cx="38" cy="88" r="13" fill="#1f1f2e" {INK}/><circle cx="92" cy="88" r="13" fill="#1f1f2e" {INK}/>
      <circle cx="38" cy="88" r="5" fill="#ced4da"/><circle cx="92" cy="88" r="5" fill="#ced4da"/>''',
}

LINE = 'fill="none" stroke="#000000" stroke-width="5" stroke-linejoin="round" stroke-linecap="round"'
# Outline pictures to colour in, one folder per chooser page. Closed shapes, so the fill tool
# fills each part on its own.
BACKGROUNDS = {
    "Page1": {
        "House": f'''<path d="M120 220L320 60L520 220Z" {LINE}/><rect x="160" y="220" width="320" height="220" {LINE}/>
          <rect x="290" y="320" width="70" height="120" {LINE}/><rect x="190" y="260" width="70" height="60" {LINE}/>
          <rect x="390" y="260" width="70" height="60" {LINE}/><circle cx="560" cy="70" r="40" {LINE}/>
          <path d="M0 440H640" {LINE}/>''',
        "Fish": f'''<ellipse cx="280" cy="240" rx="190" ry="120" {LINE}/><path d="M460 240L600 120V360Z" {LINE}/>
          <circle cx="170" cy="210" r="22" {LINE}/><path d="M260 130q60 110 0 220" {LINE}/>
          <circle cx="540" cy="420" r="18" {LINE}/><circle cx="590" cy="60" r="25" {LINE}/>''',
        "Flower": f'''<circle cx="320" cy="180" r="55" {LINE}/><circle cx="320" cy="70" r="55" {LINE}/>
          <circle cx="425" cy="150" r="55" {LINE}/><circle cx="385" cy="270" r="55" {LINE}/>
          <circle cx="255" cy="270" r="55" {LINE}/><circle cx="215" cy="150" r="55" {LINE}/>
          <path d="M320 330V470M320 420q60-60 110-40q-40 60-110 40" {LINE}/>''',
    },
    "Page2": {
        "Car": f'''<path d="M60 340V270q0-30 30-30h60l60-90h170l70 90h60q30 0 30 30v70Z" {LINE}/>
          <path d="M225 170h70v70h-130ZM315 170h60l55 70H315Z" {LINE}/>
          <circle cx="170" cy="350" r="55" {LINE}/><circle cx="470" cy="350" r="55" {LINE}/>
          <path d="M0 410H640" {LINE}/>''',
        "Sun": f'''<circle cx="320" cy="240" r="110" {LINE}/>
          <path d="M320 40v60M320 380v60M120 240h60M460 240h60M180 100l42 42M418 338l42 42M460 100l-42 42M222 338l-42 42" {LINE}/>
          <circle cx="280" cy="215" r="15" {LINE}/><circle cx="360" cy="215" r="15" {LINE}/>
          <path d="M270 280q50 45 100 0" {LINE}/>''',
    },
}


def render(svg_body, width, height, view, out_png):
    svg = f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" viewBox="{view}">{svg_body}</svg>'
    with tempfile.NamedTemporaryFile("w", suffix=".svg", delete=False) as f:
        f.write(svg)
    try:
        subprocess.run(["rsvg-convert", "-w", str(width), "-h", str(height), "-o", out_png, f.name], check=True)
    finally:
        os.unlink(f.name)


def main():
    clips = os.path.join(ROOT, "Clips")
    os.makedirs(clips, exist_ok=True)
    for name, body in CLIPS.items():
        render(body, 128, 128, "0 0 128 128", os.path.join(clips, name + ".png"))
    for page, pictures in BACKGROUNDS.items():
        folder = os.path.join(ROOT, "Bmps", page)
        os.makedirs(folder, exist_ok=True)
        for name, body in pictures.items():
            png = os.path.join(folder, name + ".png")
            render(f'<rect width="640" height="480" fill="#ffffff"/>{body}', 640, 480, "0 0 640 480", png)
            # Two colours only, so that the outlines stay crisp for the fill tool.
            subprocess.run(["convert", png, "-background", "white", "-flatten", "-threshold", "60%",
                            "-type", "TrueColor", "BMP3:" + os.path.join(folder, name + ".bmp")], check=True)
            os.unlink(png)


if __name__ == "__main__":
    main()
