-- A document's VAT table in its currency, beside the złoty table the header
-- keeps (tabwartnetto<n>, tabwartvat<n>, tabwartbrutto<n>): one row per VAT
-- rate id with the rate's header bucket, its rate, and net, VAT and gross
-- in the document's currency. Written by the server in the save's own
-- transaction on both roads (erp_vat_tools' count of the classic save, the
-- edit copy's apply) through _opng_vat_wal_write; a document in złoty has
-- no rows. The rows live in the logon schema and the program reads them
-- through the view opng_vat_wal, which it may not write.
CREATE TABLE IF NOT EXISTS @AUTH@.opng_vat_wal (
  GUIDNg VARCHAR(38) NOT NULL,
  idnvat INT NOT NULL,
  bucket INT NOT NULL DEFAULT 0,
  stawka DECIMAL(19,4) NOT NULL DEFAULT 0,
  NettoWal DECIMAL(19,4) NOT NULL DEFAULT 0,
  VatWal DECIMAL(19,4) NOT NULL DEFAULT 0,
  BruttoWal DECIMAL(19,4) NOT NULL DEFAULT 0,
  PRIMARY KEY (GUIDNg, idnvat)
) ENGINE=InnoDB DEFAULT CHARSET=cp1250 COLLATE=cp1250_polish_ci;

CREATE OR REPLACE ALGORITHM=MERGE SQL SECURITY DEFINER VIEW @DB@.opng_vat_wal AS
  SELECT GUIDNg, idnvat, bucket, stawka, NettoWal, VatWal, BruttoWal FROM @AUTH@.opng_vat_wal;
