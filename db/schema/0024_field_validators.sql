-- Field validators: rule sets per data area (coreid, such as 'K_' for
-- counterparties) and their rules. The program reads them and checks the
-- records of its datasets while the setting "walidacja_pol_aktywna" is on.
-- rule_mode: 0 dataset constraints and field length checks, 1 before a post,
-- 2 before an apply; rule_operator combines the rows of a set used as a
-- condition (0 AND, else OR).
CREATE TABLE IF NOT EXISTS sys_fld_validator_ng (
  GUID VARCHAR(38) NOT NULL,
  coreid VARCHAR(20) NOT NULL DEFAULT '',
  nazwa VARCHAR(100) NOT NULL DEFAULT '',
  rule_mode INT NOT NULL DEFAULT 0,
  rule_operator INT NOT NULL DEFAULT 0,
  message_if_not_valid VARCHAR(255) NOT NULL DEFAULT '',
  PRIMARY KEY (GUID),
  KEY sys_fld_validator_ng_coreid (coreid)
) ENGINE=InnoDB DEFAULT CHARSET=cp1250 COLLATE=cp1250_polish_ci;

-- validation_rule_type: NOT_NULL, EQ, NOT_EQ, LESS, LESS_EQ, GREATER,
-- GREATER_EQ, NOT_EMPTY, LENGTH_EQ (lengths separated by ";" or "|"),
-- LENGTH_MAX (at least that long), LENGTH_MIN (at most that long).
-- level: 0 error, 1 warning, 2 question. An empty message takes the set's.
CREATE TABLE IF NOT EXISTS sys_fld_validator_po (
  idn INT NOT NULL AUTO_INCREMENT,
  GUID_NG VARCHAR(38) NOT NULL,
  fieldname VARCHAR(64) NOT NULL DEFAULT '',
  validation_rule_type VARCHAR(20) NOT NULL DEFAULT '',
  validation_rule VARCHAR(255) NOT NULL DEFAULT '',
  condition_expr VARCHAR(255) NOT NULL DEFAULT '',
  condition_ruleset_guid VARCHAR(38) NOT NULL DEFAULT '',
  level INT NOT NULL DEFAULT 0,
  message_if_not_valid VARCHAR(255) NULL,
  rule_order INT NOT NULL DEFAULT 0,
  PRIMARY KEY (idn),
  KEY sys_fld_validator_po_ng (GUID_NG),
  CONSTRAINT sys_fld_validator_po_ng FOREIGN KEY (GUID_NG) REFERENCES sys_fld_validator_ng (GUID) ON DELETE CASCADE
) ENGINE=InnoDB DEFAULT CHARSET=cp1250 COLLATE=cp1250_polish_ci;
