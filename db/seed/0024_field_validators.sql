-- The counterparty rules every firm starts with; they check nothing until
-- the setting "walidacja_pol_aktywna" is switched on.
INSERT IGNORE INTO sys_fld_validator_ng (GUID, coreid, nazwa, rule_mode, rule_operator, message_if_not_valid) VALUES
  ('{6C1D3F40-2A11-4E7B-9B10-000000000001}', 'K_', 'Kontrahent: pola wymagane', 1, 0,
   'Uzupełnij wymagane dane kontrahenta.'),
  ('{6C1D3F40-2A11-4E7B-9B10-000000000002}', 'K_', 'Kontrahent: długość NIP', 0, 0,
   'NIP musi mieć 10 cyfr (13 znaków z kreskami).'),
  ('{6C1D3F40-2A11-4E7B-9B10-000000000003}', 'K_', 'Kontrahent: przed zapisem', 2, 0,
   'Kontrahent nie ma adresu e-mail.');

INSERT INTO sys_fld_validator_po (idn, GUID_NG, fieldname, validation_rule_type, validation_rule, level,
                                  message_if_not_valid, rule_order) VALUES
  (1, '{6C1D3F40-2A11-4E7B-9B10-000000000001}', 'Nazwa', 'NOT_EMPTY', '', 0,
   'Nazwa kontrahenta nie może być pusta.', 1),
  (2, '{6C1D3F40-2A11-4E7B-9B10-000000000002}', 'NIP', 'LENGTH_EQ', '0|10|13', 0, NULL, 1),
  (3, '{6C1D3F40-2A11-4E7B-9B10-000000000003}', 'Email', 'NOT_EMPTY', '', 1, NULL, 1)
ON DUPLICATE KEY UPDATE idn = idn;
