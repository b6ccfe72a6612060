#!/usr/bin/env node
// Reads statement traces (orbamig --traza), gathers the distinct statement shapes (literals
// taken out) and parses one statement of each shape with a real SQL grammar: T-SQL for the
// system's own statements, the engine's dialect for those marked "-- dialecto: ...".
// A shape the parser cannot read fails the check unless gaps.json lists it: an array of
// {"patron": regular expression over the shape, "motivo": why SQL Server accepts what the
// parser does not read, "referencia": the documentation that says so}. node-sql-parser has no
// Oracle grammar, so the Oracle rewrite of the statements is not checked here.
// Usage: node revisa.js TRACE...   (exit 1 on an unexplained failure)
'use strict';
let listaFormas = false;
const fs = require('fs');
const path = require('path');
const { Parser } = require('node-sql-parser');

const DIALECTOS = { '': 'transactsql', SQLite: 'sqlite' };

// What the parser is given: node-sql-parser's SQLite grammar does not take bracketed names,
// which SQLite accepts as MS Access and SQL Server do; they become quoted names.
function paraParser(e) {
  if (e.dialecto !== 'SQLite') return e.sql;
  return e.sql.replace(/N?'(?:[^']|'')*'|\[([^\]]*)\]/g, (m, nombre) =>
    nombre === undefined ? m : '"' + nombre + '"');
}

// Entries of a trace: the "-- ..." lines before a statement, then its text up to "GO".
function entradas(texto) {
  const r = [];
  let dialecto = '';
  let cuerpo = [];
  for (const linea of texto.split('\n')) {
    if (linea === 'GO') {
      r.push({ dialecto, sql: cuerpo.join('\n') });
      dialecto = '';
      cuerpo = [];
    } else if (cuerpo.length === 0 && linea.startsWith('-- ')) {
      const m = /^-- dialecto: (.*)$/.exec(linea);
      if (m) dialecto = m[1];
    } else {
      cuerpo.push(linea);
    }
  }
  return r;
}

// The statement with its literals replaced: quoted texts, numbers, runs of blanks.
function forma(sql) {
  return sql
    .replace(/N?'(?:[^']|'')*'/g, "'?'")
    .replace(/(^|[^\w\]@#.])-?\d+(?:\.\d+)?(?:[eE][-+]?\d+)?/g, '$10')
    .replace(/\bNULL\b/gi, "'?'")
    .replace(/\s+/g, ' ')
    .trim();
}

function principal(archivos) {
  const gaps = JSON.parse(fs.readFileSync(path.join(__dirname, 'gaps.json'), 'utf8'));
  const formas = new Map();
  for (const a of archivos)
    for (const e of entradas(fs.readFileSync(a, 'utf8'))) {
      const clave = e.dialecto + '\u0000' + forma(e.sql);
      if (!formas.has(clave)) formas.set(clave, e);
    }
  const parser = new Parser();
  const usados = new Set();
  let fallas = 0;
  const cuenta = {};
  for (const [clave, e] of formas) {
    const database = DIALECTOS[e.dialecto];
    cuenta[database || e.dialecto] = (cuenta[database || e.dialecto] || 0) + 1;
    let error = database ? null : `dialecto sin gramática: ${e.dialecto}`;
    if (!error)
      try {
        parser.astify(paraParser(e), { database });
      } catch (ex) {
        error = String(ex.message).split('\n')[0];
      }
    if (listaFormas) console.log(`${database || e.dialecto}: ${clave.split('\u0000')[1]}`);
    if (!error) continue;
    const gap = gaps.find((g) => new RegExp(g.patron, 's').test(clave.split('\u0000')[1]));
    if (gap) {
      usados.add(gap.patron);
      continue;
    }
    fallas++;
    console.error(`NO SE PUEDE LEER (${database || e.dialecto}): ${e.sql}\n  ${error}`);
  }
  for (const g of gaps)
    if (!usados.has(g.patron)) console.error(`aviso: la brecha conocida no se usó: ${g.patron}`);
  const porDialecto = Object.entries(cuenta).map(([d, n]) => `${d} ${n}`).join(', ');
  console.log(`formas de sentencia: ${formas.size} (${porDialecto}); brechas conocidas usadas: ${usados.size} de ${gaps.length}; sin explicar: ${fallas}`);
  return fallas === 0 && formas.size > 0 ? 0 : 1;
}

if (process.argv[2] === '--formas') {
  listaFormas = true;
  process.argv.splice(2, 1);
}
if (process.argv.length < 3) {
  console.error('uso: node revisa.js TRAZA...');
  process.exit(2);
}
process.exit(principal(process.argv.slice(2)));
