// What the browser tests read off the phone's screen.

// The share of the screen that is not the background's black: the picture was drawn.
// Nothing while the page's loading bar shows: that is not the game's picture.
export async function litShare(page) {
  const loading = await page.evaluate(() => {
    const bar = document.getElementById('loading');
    return !!bar && bar.style.display !== 'none';
  });
  if (loading) return 0;
  const shot = await page.screenshot({ encoding: 'base64' });
  return page.evaluate(async (png) => {
    const img = new Image();
    img.src = 'data:image/png;base64,' + png;
    await img.decode();
    const c = document.createElement('canvas');
    c.width = img.width; c.height = img.height;
    const g = c.getContext('2d');
    g.drawImage(img, 0, 0);
    const d = g.getImageData(0, 0, c.width, c.height).data;
    let lit = 0;
    for (let i = 0; i < d.length; i += 4) if (d[i] + d[i + 1] + d[i + 2] > 60) lit++;
    return lit / (d.length / 4);
  }, shot);
}
