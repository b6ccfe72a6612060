-- Payroll tables: reference tables, companies, employees, family members, concepts, formulas,
-- union agreements, payroll runs with their headers and control records, fixed concepts.
-- Dates are ISO text, Booleans 0/1, numbers and currency REAL, text compared without case.
-- TA_TipoDocumento and TA_Estados are shared with the commercial tables (20_comercial.sql).

-- Reference tables (codes 4-wide, right-aligned in blanks).
CREATE TABLE IF NOT EXISTS P_TA_EstadoCivil (
  IDESTADOCIVIL TEXT COLLATE NOCASE NOT NULL UNIQUE,
  Descripcion TEXT COLLATE NOCASE
);
CREATE TABLE IF NOT EXISTS ta_paises (
  codigo TEXT COLLATE NOCASE NOT NULL UNIQUE,
  Descripcion TEXT COLLATE NOCASE
);
CREATE TABLE IF NOT EXISTS P_TA_MotivoEgreso (
  IDmotivoegreso TEXT COLLATE NOCASE NOT NULL UNIQUE,
  Descripcion TEXT COLLATE NOCASE
);
CREATE TABLE IF NOT EXISTS P_TA_Parentesco (
  IDParentesco TEXT COLLATE NOCASE NOT NULL UNIQUE,
  Descripcion TEXT COLLATE NOCASE
);

-- Companies (code 15-wide).
CREATE TABLE IF NOT EXISTS p_ma_empresas (
  IDEmpresa TEXT COLLATE NOCASE NOT NULL UNIQUE,
  NombreEmpresa TEXT COLLATE NOCASE,
  Calle TEXT COLLATE NOCASE,
  Localidad TEXT COLLATE NOCASE,
  CodigoPostal TEXT COLLATE NOCASE,
  Telefono TEXT COLLATE NOCASE,
  CUIT TEXT COLLATE NOCASE,
  Actividad TEXT COLLATE NOCASE,
  Observaciones TEXT COLLATE NOCASE,
  IdProvincia TEXT COLLATE NOCASE,
  NroInscJub TEXT COLLATE NOCASE,
  NroInscSind TEXT COLLATE NOCASE,
  NroInscMTrab TEXT COLLATE NOCASE,
  NroInscOBSocial TEXT COLLATE NOCASE,
  NroInscSubsidios TEXT COLLATE NOCASE
);

-- Employees, by company and employee number (both 15-wide).
CREATE TABLE IF NOT EXISTS p_ma_legajos (
  IDEmpresa TEXT COLLATE NOCASE NOT NULL,
  Legajo TEXT COLLATE NOCASE NOT NULL,
  Apellido TEXT COLLATE NOCASE,
  Nombre TEXT COLLATE NOCASE,
  Calle TEXT COLLATE NOCASE,
  Nro REAL,
  Localidad TEXT COLLATE NOCASE,
  IdProvincia TEXT COLLATE NOCASE,
  CodPostal TEXT COLLATE NOCASE,
  IdTipoDocumento TEXT COLLATE NOCASE,
  NumeroDocumento TEXT COLLATE NOCASE,
  IdEstadoCivil TEXT COLLATE NOCASE,
  IdPais TEXT COLLATE NOCASE,
  FechaNacimiento TEXT,
  LugarNacimiento TEXT COLLATE NOCASE,
  IdSind_Categoria TEXT COLLATE NOCASE,
  IdSind_Cargo TEXT COLLATE NOCASE,
  IdObraSocial TEXT COLLATE NOCASE,
  IdSindicato TEXT COLLATE NOCASE,
  FechaIngreso TEXT,
  Fechaegreso TEXT,
  IdMotivoEgreso TEXT COLLATE NOCASE,
  FechaCasamiento TEXT,
  LugarCasamiento TEXT COLLATE NOCASE,
  SueldoNeto REAL,
  Jornalizado INTEGER DEFAULT 0,
  HorasMensuales REAL,
  SueldoBasico REAL,
  Telefonos TEXT COLLATE NOCASE,
  AportaSindicato INTEGER DEFAULT 0,
  FechaIngresoAnterior TEXT,
  Sexo TEXT COLLATE NOCASE,
  NroCuil TEXT COLLATE NOCASE,
  UNIQUE (IDEmpresa, Legajo)
);

-- Family members, identified by company, employee, document, surname and first name.
CREATE TABLE IF NOT EXISTS p_ma_familiar (
  IDEmpresa TEXT COLLATE NOCASE NOT NULL,
  Legajo TEXT COLLATE NOCASE NOT NULL,
  Apellido TEXT COLLATE NOCASE,
  Nombre TEXT COLLATE NOCASE,
  ApellidoCasada TEXT COLLATE NOCASE,
  IdTipoDocumento TEXT COLLATE NOCASE,
  NroDocumento TEXT COLLATE NOCASE,
  FechaNacimiento TEXT,
  AcargoDesde TEXT,
  IdParentesco TEXT COLLATE NOCASE,
  IdPais TEXT COLLATE NOCASE,
  Sexo TEXT COLLATE NOCASE,
  IdEstadoCivil TEXT COLLATE NOCASE,
  Discapacitado INTEGER DEFAULT 0,
  Escolaridad TEXT COLLATE NOCASE,
  Cursa REAL,
  UNIQUE (IDEmpresa, Legajo, NroDocumento, Apellido, Nombre)
);

-- Payroll concepts (code 3-wide) and the health-insurance entities.
CREATE TABLE IF NOT EXISTS p_ma_CONCEPTOS (
  CONCEPTO TEXT COLLATE NOCASE NOT NULL UNIQUE,
  DESCRIPCION TEXT COLLATE NOCASE,
  PRIORIDAD REAL,
  PERIODICIDAD TEXT COLLATE NOCASE,
  IMPORTE_FIJO TEXT COLLATE NOCASE,
  PORCENTAJE_FIJO REAL,
  CANTIDAD TEXT COLLATE NOCASE,
  BAJA INTEGER DEFAULT 0,
  TOT_CALCULA TEXT COLLATE NOCASE,
  UNIT_TOT TEXT COLLATE NOCASE,
  ACUMULA TEXT COLLATE NOCASE,
  TABLA_ANULA TEXT COLLATE NOCASE,
  AFECTA_SAC INTEGER DEFAULT 0,
  IMP_GANANCIAS INTEGER DEFAULT 0,
  DEVOL_GAN TEXT COLLATE NOCASE,
  TIPO_ANT TEXT COLLATE NOCASE,
  IMP_GANANCIA_USUAL INTEGER DEFAULT 0,
  CON_REDUCCION TEXT COLLATE NOCASE,
  FORMULA_IMP_VAR TEXT COLLATE NOCASE
);
CREATE TABLE IF NOT EXISTS p_ta_obrasocial (
  IdObraSocial TEXT COLLATE NOCASE NOT NULL UNIQUE,
  descripcion TEXT COLLATE NOCASE
);

-- Formulas, one per code.
CREATE TABLE IF NOT EXISTS P_TA_FORMULAS (
  Codigo TEXT COLLATE NOCASE NOT NULL UNIQUE,
  DESCRIPCION TEXT COLLATE NOCASE,
  FORMULA TEXT COLLATE NOCASE
);

-- Union agreements: one row per union, category, position, agreement concept and range.
CREATE TABLE IF NOT EXISTS P_TA_SINDICATOS (
  IdSindicato TEXT COLLATE NOCASE NOT NULL,
  IdSind_Categoria TEXT COLLATE NOCASE NOT NULL,
  IdSind_Cargo TEXT COLLATE NOCASE NOT NULL,
  Descripcion TEXT COLLATE NOCASE,
  DescripcionCargo TEXT COLLATE NOCASE,
  HorasConvenio REAL,
  Basico REAL,
  Concepto TEXT COLLATE NOCASE NOT NULL,
  Desde REAL NOT NULL,
  Hasta REAL NOT NULL,
  Valor REAL,
  TipoAnt TEXT COLLATE NOCASE,
  UNIQUE (IdSindicato, IdSind_Categoria, IdSind_Cargo, Concepto, Desde, Hasta)
);

-- Payroll run lines, by company, run, employee and concept.
CREATE TABLE IF NOT EXISTS p_mv_liquidaciones (
  Empresa TEXT COLLATE NOCASE NOT NULL,
  Nro_Liq REAL NOT NULL,
  Legajo TEXT COLLATE NOCASE NOT NULL,
  prioridad REAL,
  Concepto TEXT COLLATE NOCASE NOT NULL,
  Cantidad REAL,
  Valor_Unitario REAL,
  Importe REAL,
  UNIQUE (Empresa, Nro_Liq, Legajo, Concepto)
);

-- Run headers, one per company, run and employee: the ten values of the grouped insert, in its
-- order, named after the employee columns they come from.
CREATE TABLE IF NOT EXISTS P_MV_LIQUIDACIONESCAB (
  Empresa TEXT COLLATE NOCASE NOT NULL,
  Nro_Liq REAL NOT NULL,
  Legajo TEXT COLLATE NOCASE NOT NULL,
  Jornalizado INTEGER,
  IdSindicato TEXT COLLATE NOCASE,
  IdSind_Categoria TEXT COLLATE NOCASE,
  IdSind_Cargo TEXT COLLATE NOCASE,
  SueldoBasico REAL,
  SueldoNeto REAL,
  FechaIngreso TEXT,
  UNIQUE (Empresa, Nro_Liq, Legajo)
);

-- Payroll run control, one per company and run.
CREATE TABLE IF NOT EXISTS p_mv_ctrolliq (
  Empresa TEXT COLLATE NOCASE NOT NULL,
  Nro_Liq REAL NOT NULL,
  Periodo_Liq TEXT COLLATE NOCASE,
  Descripcion TEXT COLLATE NOCASE,
  Fecha_Pago TEXT,
  Lugar_Pago TEXT COLLATE NOCASE,
  Fecha_Deposito TEXT,
  Periodo_Deposito TEXT COLLATE NOCASE,
  Tipo_Liq TEXT COLLATE NOCASE,
  Imp_Red_Recibo REAL,
  Imp_Red_Concepto REAL,
  Observaciones TEXT COLLATE NOCASE,
  Cerrado INTEGER DEFAULT 0,
  UNIQUE (Empresa, Nro_Liq)
);

-- Fixed concepts of each company (employee number 15 blanks) and employee.
CREATE TABLE IF NOT EXISTS P_Ta_Conc_Legajo (
  EMPRESA TEXT COLLATE NOCASE NOT NULL,
  LEGAJO TEXT COLLATE NOCASE NOT NULL,
  CONCEPTO TEXT COLLATE NOCASE NOT NULL,
  Cantidad REAL,
  Importe REAL,
  FechaDesde TEXT,
  FechaHasta TEXT,
  UNIQUE (EMPRESA, LEGAJO, CONCEPTO)
);
