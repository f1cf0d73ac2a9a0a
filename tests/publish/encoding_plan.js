// The walk that the browser tests make over the "encoding" site (SearchBrowserSite.EncodingSite in
// search_pages_test.cpp), whose header snippets are overridden by usual heads that declare no encoding:
// every kind of page it has, served over HTTP by a server that sends no charset, must show the letters as
// typed, and the search must find them and show them on its result page. Shared by the Chromium and the
// Firefox walks, which hand in how to open a page and run a function in it.
'use strict';
const letters = 'Café Zürich';
const pages = [
  ['index page', 'qlx_index.htm'],
  ['quick-view page', 'qlx_1_s.htm'],
  ['detail page', 'qlx_1_1.htm'],
  ['search frameset', 'qlx_frm.htm'],
  ['search form page', 'qlx_srch1.htm'],
  ['empty result page', 'qlx_srche.htm'],
];
// The search script page is a frame's page, not one to open on its own: the search below shows the result
// page it writes into its own document.

// The search that lands on the result page, with its check; added to the searches of search_plan.js.
const searches = [
  { label: 'letters of the encoding site', how: 'first', site: 'encoding', query: 'Zürich', rows: ['qlx_1_1.htm'], alerts: [],
    check: async (s) => {
      const text = await s.evaluateMain(() => document.body.innerText);
      return text.includes(letters) && !text.includes('Ã') ? [] : [`result page shows ${JSON.stringify(text.slice(0, 200))}`];
    } },
];

// open(url) loads a page as the top document; evaluate(f) runs f (no outer names) in it and answers its result.
async function checkEveryPageKind(open, evaluate, base) {
  const problems = [];
  for (const [label, page] of pages) {
    await open(`${base}/${page}`);
    const seen = await evaluate(() => ({ text: document.body ? document.body.innerText : '', charset: document.characterSet }));
    // The frameset shows no text of its own; its encoding is what counts.
    const shown = page === 'qlx_frm.htm' ? letters : seen.text;
    if (seen.charset !== 'UTF-8') problems.push(`${label}: read as ${seen.charset}`);
    if (!shown.includes(letters) || shown.includes('Ã')) problems.push(`${label} shows ${JSON.stringify(shown.slice(0, 200))}`);
  }
  return problems;
}

module.exports = { letters, searches, checkEveryPageKind };
