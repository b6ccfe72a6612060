-- Synonyms through which a user who is not an administrator reads and writes the tables that
-- the access layer rewrites (MA_CUENTAS -> SS_MA_CUENTAS, ...). Each synonym is a view of the
-- whole table; the library gives every view named SS_... the INSTEAD OF INSERT, UPDATE and
-- DELETE triggers that write through to its table, built from the table's current columns
-- (and built again when a column is added).
CREATE VIEW IF NOT EXISTS SS_MA_CUENTAS AS SELECT * FROM MA_CUENTAS;
CREATE VIEW IF NOT EXISTS SS_V_TA_DEPOSITO AS SELECT * FROM V_TA_DEPOSITO;
CREATE VIEW IF NOT EXISTS SS_MV_ASIENTOS AS SELECT * FROM MV_ASIENTOS;
CREATE VIEW IF NOT EXISTS SS_V_TA_FAMILIAS AS SELECT * FROM V_TA_FAMILIAS;
CREATE VIEW IF NOT EXISTS SS_V_TA_CAJAS AS SELECT * FROM V_TA_CAJAS;
CREATE VIEW IF NOT EXISTS SS_AC_CUENTASDIARIO AS SELECT * FROM AC_CUENTASDIARIO;
CREATE VIEW IF NOT EXISTS SS_AC_CUENTAS_DIARIO_CCOSTO AS SELECT * FROM AC_CUENTASDIARIO_CCOSTO;
