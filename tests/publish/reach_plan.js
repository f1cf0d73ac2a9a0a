// The walk that the browser tests make over the "hostile" site (SearchBrowserSite.HostileSite in
// search_pages_test.cpp), whose field values, labels, category names, language texts and header and footer
// snippets hold texts that would swallow what follows them if a page left them open: from the index page
// every category's detail and quick-view links, from each quick view every record's link and word, and on
// each detail page the record's last field, its memo and the navigation. Shared by the Chromium and the
// Firefox walks, which hand in how to open a page and run a function in it.
'use strict';
const categories = 3, perCategory = 5;
const word = (c, r) => `w${c}x${r}z`;

// open(url) loads a page as the top document; evaluate(f) runs f (no outer names) in it and answers its result.
async function reachEveryRecord(open, evaluate, base) {
  const problems = [];
  const look = () => evaluate(() => ({
    links: Array.from(document.querySelectorAll('a[href]')).map((a) => a.getAttribute('href')),
    text: document.body ? document.body.innerText : '',
    searchForm: !!document.querySelector('form[action="qlx_frm.htm"] input[type=submit]'),
  }));
  await open(`${base}/qlx_index.htm`);
  const index = await look();
  for (let c = 1; c <= categories; c++)
    for (const link of [`qlx_${c}_1.htm`, `qlx_${c}_s.htm`])
      if (!index.links.includes(link)) problems.push(`index page: no link to ${link}`);
  for (const mark of ['indexhead', 'indexfoot']) if (!index.text.includes(mark)) problems.push(`index page: "${mark}" not shown`);
  if (!index.searchForm) problems.push('index page: no search button');
  for (let c = 1; c <= categories; c++) {
    await open(`${base}/qlx_${c}_s.htm`);
    const quick = await look();
    for (let r = 1; r <= perCategory; r++) {
      if (!quick.links.includes(`qlx_${c}_${r}.htm`)) problems.push(`quick view ${c}: no link to record ${r}`);
      if (!quick.text.includes(word(c, r))) problems.push(`quick view ${c}: ${word(c, r)} not shown`);
    }
    for (const mark of ['otherhead', 'tablefoot', 'otherfoot']) if (!quick.text.includes(mark)) problems.push(`quick view ${c}: "${mark}" not shown`);
    for (let r = 1; r <= perCategory; r++) {
      await open(`${base}/qlx_${c}_${r}.htm`);
      const detail = await look();
      for (const mark of [`end${word(c, r)}`, `memo${word(c, r)}`, 'otherhead', 'tablefoot', 'otherfoot'])
        if (!detail.text.includes(mark)) problems.push(`record ${c}/${r}: "${mark}" not shown`);
      for (const link of [`qlx_${c}_1.htm`, `qlx_${c}_${perCategory}.htm`, 'qlx_index.htm'])
        if (!detail.links.includes(link)) problems.push(`record ${c}/${r}: no link to ${link}`);
    }
  }
  return problems;
}

// The searches of the site, for search_plan.js: every record by the word all of them hold, each by its own.
const everyRecord = [];
for (let c = 1; c <= categories; c++) for (let r = 1; r <= perCategory; r++) everyRecord.push(`qlx_${c}_${r}.htm`);
const resultPageShows = async (s) => {
  const text = await s.evaluateMain(() => document.body.innerText);
  return ['otherfoot', 'tablefoot'].filter((m) => !text.includes(m)).map((m) => `"${m}" not shown on the result page`);
};
const searches = [
  { label: 'hostile site: every record', how: 'first', site: 'hostile', query: 'allrecz', rows: everyRecord, alerts: [], check: resultPageShows },
  { label: 'hostile site: one record', how: 'again', query: word(2, 3), rows: ['qlx_2_3.htm'], alerts: [], check: resultPageShows },
  { label: 'hostile site: the last record', how: 'again', query: word(3, 5), rows: ['qlx_3_5.htm'], alerts: [] },
];

module.exports = { reachEveryRecord, searches };
