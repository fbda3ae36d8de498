-- The lock of a document while another station works on it (the bookkeeping
-- posting it): the time the lock was taken, NULL when free.
ALTER TABLE opng ADD COLUMN IF NOT EXISTS `LockFlag` DATETIME NULL DEFAULT NULL;

-- Order headers: the key, kind and the two statuses the status routines of
-- the operation lists change; the rest of the order header comes with the
-- orders.
CREATE TABLE IF NOT EXISTS zmng (
  idn INT NOT NULL AUTO_INCREMENT,
  GUID VARCHAR(38) NOT NULL DEFAULT '',
  rodzaj INT NOT NULL DEFAULT 0,
  PRIMARY KEY (idn),
  KEY ix_zmng_guid (GUID)
) ENGINE=InnoDB DEFAULT CHARSET=cp1250 COLLATE=cp1250_polish_ci;
ALTER TABLE zmng
  ADD COLUMN IF NOT EXISTS `status` INT NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS `status_obieg` INT NOT NULL DEFAULT 0;

-- The flow statuses an order may be given, with the level of the right
-- "ZM_Zamowienia_zmiana_statusu_obiegu" each needs: the values of the
-- primary dictionary STATUSY_OBIEGU, shared with the documents.
CREATE OR REPLACE VIEW v_statusy_obiegu_zm AS
  SELECT CAST(`Value` AS SIGNED) AS `VALUE`, DisplayValue, poziom_upr
    FROM slowniki_pierwotne WHERE Slownik_GUID = 'STATUSY_OBIEGU';
