-- The weighing desk's records: the trips vehicles leave on (a trip is a CRM
-- object of crm_commisions with its vehicle, trailer and driver, the firm's
-- own or another firm's) and the weighings, one row per vehicle weighed
-- empty (W1) and loaded (W2) on the road scale, linked to the trade
-- document it carries (IdnOper = opng.idn) and to its order (IdnNg =
-- zmng.idn). State: "W1" open (the second weight awaited), "END" ended,
-- "CANCEL" cancelled. Last_At is the time of the weighing's last change.
CREATE TABLE IF NOT EXISTS crm_spedycje (
  commisionGUID VARCHAR(38) NOT NULL,
  nrwewn VARCHAR(50) NOT NULL DEFAULT '',
  DataWyjazdu DATETIME NULL DEFAULT NULL,
  Veh_GUID VARCHAR(38) NOT NULL DEFAULT '',
  Veh_GUID_2 VARCHAR(38) NOT NULL DEFAULT '',
  KierowcaGUID VARCHAR(38) NOT NULL DEFAULT '',
  nr_rej VARCHAR(100) NOT NULL DEFAULT '',
  nr_rej_2 VARCHAR(100) NOT NULL DEFAULT '',
  kierowca_info VARCHAR(250) NOT NULL DEFAULT '',
  ugrpguid VARCHAR(38) NOT NULL DEFAULT '',
  PRIMARY KEY (commisionGUID),
  KEY crm_spedycje_wyjazd (DataWyjazdu)
) ENGINE=InnoDB DEFAULT CHARSET=cp1250 COLLATE=cp1250_polish_ci;

CREATE TABLE IF NOT EXISTS wazenia_po (
  idn INT NOT NULL AUTO_INCREMENT,
  FId VARCHAR(38) NOT NULL DEFAULT '',
  IdnOper INT NOT NULL DEFAULT 0,
  IdnNg INT NOT NULL DEFAULT 0,
  KontrGUID VARCHAR(38) NOT NULL DEFAULT '',
  State VARCHAR(10) NOT NULL DEFAULT 'W1',
  ctx VARCHAR(50) NOT NULL DEFAULT '',
  Towar VARCHAR(250) NOT NULL DEFAULT '',
  W1 DECIMAL(15,3) NOT NULL DEFAULT 0,
  W1_AT DATETIME NULL DEFAULT NULL,
  W1_OsobaGUID VARCHAR(38) NOT NULL DEFAULT '',
  W2 DECIMAL(15,3) NOT NULL DEFAULT 0,
  W2_AT DATETIME NULL DEFAULT NULL,
  W2_OsobaGUID VARCHAR(38) NOT NULL DEFAULT '',
  Descr TEXT NULL,
  ugrpguid VARCHAR(38) NOT NULL DEFAULT '',
  Last_At DATETIME NOT NULL DEFAULT CURRENT_TIMESTAMP ON UPDATE CURRENT_TIMESTAMP,
  PRIMARY KEY (idn),
  KEY wazenia_po_state (State, Last_At),
  KEY wazenia_po_trip (FId),
  KEY wazenia_po_grupa (ugrpguid)
) ENGINE=InnoDB DEFAULT CHARSET=cp1250 COLLATE=cp1250_polish_ci;

-- A weighing names its counterparty: merging two counterparties moves it.
INSERT IGNORE INTO kontrah_merge_columns (tabela, kolumna, rodzaj, unikalny, uwagi) VALUES
  ('wazenia_po', 'KontrGUID', 'GUID', 0, 'ważenia');
