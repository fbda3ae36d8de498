-- What the counterparty register lists of each counterparty's rows in other
-- tables, kept by the triggers of those rows (_kontrah_listy_refresh): its
-- branches and bank accounts as the register shows them (joined with ",",
-- at most 250 characters), the number of its attachments and its e-invoice
-- addresses. The register joins the row by the key instead of running four
-- subqueries for every counterparty. A row stays when its lists empty; the
-- program's role only reads the table.
CREATE TABLE IF NOT EXISTS kontrah_listy (
  KontrGUID VARCHAR(38) NOT NULL,
  branze VARCHAR(250) NULL,
  konta_bankowe VARCHAR(250) NULL,
  ile_doc BIGINT NOT NULL DEFAULT 0,
  mail_efaktura MEDIUMTEXT NULL,
  PRIMARY KEY (KontrGUID)
) ENGINE=InnoDB DEFAULT CHARSET=cp1250 COLLATE=cp1250_polish_ci;
